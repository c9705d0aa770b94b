// The window both Qt floors show: a bare main window of the race window's size with its menu bar.
#pragma once

class QMainWindow;
class QWidget;

namespace bench {

// Gives `window` a client area of the race window's client size and the game's menu bar, made
// the plain Qt way; returns the client area.
QWidget* buildFloorWindow(QMainWindow& window);

} // namespace bench

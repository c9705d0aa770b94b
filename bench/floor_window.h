// The window both Qt floors show: a bare main window of the race window's size with its menu bar.
#pragma once

#include <functional>

class QWidget;

namespace bench {

// Runs a Qt program that shows a main window with a client area of the race window's client
// size and the game's menu bar, made the plain Qt way, and ends after its first frame.
// `addContent`, if given, fills the client area before the window is shown.
int runFloorWindow(char* programName, const std::function<bool(QWidget* client)>& addContent = {});

} // namespace bench

// Ends a Qt program right after the first frame of a widget has been painted and shown.
#pragma once

class QWidget;

namespace bench {

// Once `painted` has had its first paint event and the event loop has flushed it to the
// screen, reports the moment on stdout and quits the application.
void quitAfterFirstFrame(QWidget* painted);

} // namespace bench

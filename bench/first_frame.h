// Ends a Qt program right after the first frame of a widget has been painted and shown.
#pragma once

class QWidget;

namespace bench {

// Once `painted` has had its first paint event and the event loop has flushed it to the
// screen, quits the application. With GRAVLAN_BENCH_KEEP_RUNNING set it does nothing: the
// outside probe watches the program and ends it.
void quitAfterFirstFrame(QWidget* painted);

} // namespace bench

// Qt's messages while the game starts: held back, dropped once the race window is on the screen,
// and turned into one line of the game's own when the start fails.
#pragma once

#include <memory>

namespace form_qt {

// Watches one start of Qt, from before the application object exists until the first window
// reaches the screen. Meanwhile Qt's messages are held back: a player whose X11 works never sees
// a word about a Wayland that does not. A start that fails ends the process with status 1 and
// one line on standard error that names the cause, in Qt's own words:
// - a fatal message of Qt's (no platform could start, or the one that started has no screen);
// - a fatal error of GLib's, whose event loop Qt runs on (no descriptor left for its wake-up);
// - Qt ending the process itself while it starts (a display connection that broke);
// - a platform that starts but shows the game's windows on no screen (vkkhrdisplay);
// - no answer from the display 10 s after the start: one that took the connection and never
//   answers. Once it has answered, the desktop shows the window when it will; a window the
//   desktop keeps minimised counts as on the screen.
// Once the first window is on the screen, Qt's messages go their usual way again, but a fatal
// one still ends the game with one line of its own and status 1, never with an abort and a core.
// Where the developer asked Qt for its messages (QT_LOGGING_RULES, QT_DEBUG_PLUGINS), they are
// never held. Qt's and GLib's handlers are process-wide: one watch at a time.
class StartWatch {
public:
    // Before the application object is made, and before any thread but the main one starts.
    StartWatch();
    ~StartWatch();
    StartWatch(const StartWatch&) = delete;
    StartWatch& operator=(const StartWatch&) = delete;

    // The application object exists, so its platform has started; from now on the watch waits
    // for the first window on the screen.
    void platformStarted();

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace form_qt

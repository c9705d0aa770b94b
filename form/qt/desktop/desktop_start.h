// Qt started on a Linux desktop for the game: its application object, and what the start needs
// around it.
#pragma once

#include "form/qt/desktop/start_watch.h"

#include <memory>

class QApplication;

namespace form_qt {

class SessionBus;

// Makes the application object from the program's real command line, so that Qt's own options
// (-platform, -display, -style and the rest) work as in any Qt program; Qt takes them out of
// `argc` and `argv`, which must outlive this object. Meanwhile a start that fails ends the
// process in one line (StartWatch), the session bus is tried beside it (SessionBus) and
// fontconfig reads its configuration on a thread of its own. Whatever the start sets in the
// environment is back as it was once the constructor returns.
class DesktopStart {
public:
    DesktopStart(int& argc, char** argv);
    ~DesktopStart();
    DesktopStart(const DesktopStart&) = delete;
    DesktopStart& operator=(const DesktopStart&) = delete;

    // Before the first window is built: a session bus that has not answered by now is not
    // waited for (see SessionBus).
    void beforeFirstWindow();

private:
    StartWatch m_watch; // first: it hears Qt from before the application object exists
    std::unique_ptr<SessionBus> m_sessionBus;
    std::unique_ptr<QApplication> m_application;
};

} // namespace form_qt

// Start-up of the game, shared by the program and by the tests that start it in-process.
#include "shell/application.h"

#include "form/display_check.h"
#include "form/fonts.h"
#include "form/key_translation.h"
#include "form/session_bus.h"
#include "form/toolkit_exit.h"
#include "shell/game_identity.h"
#include "shell/window_wiring.h"

#include <QApplication>

#include <cstdio>

#ifdef GRAVLAN_STARTUP_HELPERS
#include <QDBusConnection>
#include <fontconfig/fontconfig.h>

#include <thread>
#endif

namespace shell {
namespace {

// Settings that only help before the toolkit exists; none changes what the player sees.
void prepareToolkit()
{
#ifdef Q_OS_LINUX
    // The game has no text input, so no input method needs to be loaded for it; a player's
    // own choice of one, if set, still stands.
    if (!qEnvironmentVariableIsSet("QT_IM_MODULE"))
        qputenv("QT_IM_MODULE", "none");
#endif
    form::sayWhereNoSessionBusIs();
}

// Two waits of start-up that need not be taken one after the other (Linux): fontconfig reading
// its configuration and cache, and the connection to the session bus that Qt's accessibility
// bridge makes with the first label. Each runs on a thread of its own while the main thread
// goes on, and both are joined before the race window is built, so that every event is still
// handled on the one thread.
class StartupHelpers {
public:
#ifdef GRAVLAN_STARTUP_HELPERS
    StartupHelpers() : m_fontconfig([] { FcInit(); }) {}
    ~StartupHelpers()
    {
        join();
    }
    void connectSessionBus()
    {
        m_sessionBus = std::thread([] { QDBusConnection::sessionBus(); });
    }
    void join()
    {
        for (std::thread* helper : {&m_fontconfig, &m_sessionBus})
            if (helper->joinable())
                helper->join();
    }

private:
    std::thread m_fontconfig;
    std::thread m_sessionBus;
#else
    void connectSessionBus() {}
    void join() {}
#endif
};

} // namespace

void configureApplication()
{
    QApplication::setApplicationName(QStringLiteral("Gravlan ZARI"));
    QApplication::setApplicationVersion(QStringLiteral(GRAVLAN_VERSION));
    QApplication::setOrganizationDomain(QStringLiteral("gravlan.example"));
    // The desktop entry's id: Wayland takes the window's icon and name from that entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(GRAVLAN_DESKTOP_ID));
    // Ending is the game's own decision (endProgram), never a side effect of a hidden window.
    QApplication::setQuitOnLastWindowClosed(false);
    // The menu bar is part of the window on every desktop: Qt need not look for a global one
    // (on Linux it would ask the session bus for one when the bar is made).
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    form::enableDetectableAutoRepeat();
    form::loadFontDatabase();
}

bool startRace(WindowRegistry& windows)
{
    try {
        form::FormWindow& race = windows.raceWindow();
        // The application's icon is the race window's: every window without one of its own
        // (the rules window, the About box) shows it too.
        QApplication::setWindowIcon(race.windowIcon());
        race.showActive();
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "gravlan-zari: окно гонки не создано: %s\n", error.what());
        return false;
    }
}

int runGame(const char* programName, const std::function<void(form::FormWindow& raceWindow)>& onStarted)
{
    int argc = 1;
    char* argv[] = {const_cast<char*>(programName), nullptr};
    // Qt aborts with a core where no display platform starts; the game says what is missing.
    if (const std::optional<std::string> problem = form::displayProblem()) {
        std::fprintf(stderr, "gravlan-zari: %s\n", problem->c_str());
        return 1;
    }
    prepareToolkit();
    StartupHelpers helpers;
    QApplication application(argc, argv);
    helpers.connectSessionBus();
    configureApplication();
    helpers.join();
    const std::unique_ptr<WindowRegistry> windows = makeGameWindows();
    if (!startRace(*windows))
        return 1;
    if (onStarted)
        onStarted(windows->raceWindow());
    const int status = QApplication::exec();
    form::endWhereTeardownHangs(status);
    return status;
}

} // namespace shell

// Start-up of the game.
#include "shell/application.h"

#include "form/key_translation.h"
#include "form/runtime_error.h"
#include "form/toolkit_exit.h"
#include "shell/window_registry.h"

#include <QApplication>

#include <cstdio>

namespace shell {

bool startRace()
{
    try {
        form::FormWindow& race = Form1();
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

int runGame(const char* programName, const std::function<void()>& onStarted)
{
    int argc = 1;
    char* argv[] = {const_cast<char*>(programName), nullptr};
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gravlan ZARI"));
    QApplication::setApplicationVersion(QStringLiteral(GRAVLAN_VERSION));
    QApplication::setOrganizationDomain(QStringLiteral("gravlan.example"));
    // The desktop entry's id: Wayland takes the window's icon and name from that entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(GRAVLAN_DESKTOP_FILE_NAME));
    // Ending is the game's own decision (endProgram), never a side effect of a hidden window.
    QApplication::setQuitOnLastWindowClosed(false);
    form::enableDetectableAutoRepeat();

    WindowRegistry registry;
    if (!startRace())
        return 1;
    if (onStarted)
        onStarted();
    const int status = QApplication::exec();
    form::endWhereTeardownHangs(status);
    return status;
}

} // namespace shell

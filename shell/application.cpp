// Start-up of the game, shared by the program and by the tests that start it in-process.
#include "shell/application.h"

#include "shell/game_identity.h"
#include "shell/window_wiring.h"

#include <cstdio>
#include <exception>

namespace shell {

form::ApplicationIdentity gameIdentity()
{
    return {.name = "Gravlan ZARI",
            .version = GRAVLAN_VERSION,
            // The studio has no domain of its own, so the game names none; Qt on Linux would use
            // one only for settings files, and the game keeps none.
            .organizationDomain = "",
            .desktopId = GRAVLAN_DESKTOP_ID};
}

bool startRace(WindowRegistry& windows, form::Toolkit& toolkit)
{
    try {
        form::Window& race = windows.raceWindow();
        // The application's icon is the race window's: every window without one of its own
        // (the rules window, the About box) shows it too.
        toolkit.useIconOf(race);
        race.showActive();
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "gravlan-zari: окно гонки не создано: %s\n", error.what());
        return false;
    }
}

std::unique_ptr<WindowRegistry> startGame(form::Toolkit& toolkit)
{
    std::unique_ptr<WindowRegistry> windows = makeGameWindows(toolkit);
    return startRace(*windows, toolkit) ? std::move(windows) : nullptr;
}

int runGame(form::Toolkit& toolkit, const std::function<void(form::Window& raceWindow)>& onStarted)
{
    const std::unique_ptr<WindowRegistry> windows = startGame(toolkit);
    if (!windows)
        return 1;
    if (onStarted)
        onStarted(windows->raceWindow());
    return toolkit.runEventLoop();
}

} // namespace shell

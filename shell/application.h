// The start of the game: the race window made and shown, the event loop run.
#pragma once

#include "form/toolkit.h"
#include "shell/window_registry.h"

#include <functional>
#include <memory>

namespace shell {

// The game's names, version and desktop id, as the build sets them.
form::ApplicationIdentity gameIdentity();

// Creates the race window through the registry and shows it, centred and active; its icon
// becomes the application's. Returns false, with one line on stderr, if the window cannot be
// built.
bool startRace(WindowRegistry& windows, form::Toolkit& toolkit);

// Builds the game's windows on `toolkit` and shows the race window. The registry it returns
// holds the windows for as long as the game runs; null, with one line on stderr, if the race
// window cannot be built. A page, whose browser runs the event loop after `main` has returned,
// keeps it for the page's life.
std::unique_ptr<WindowRegistry> startGame(form::Toolkit& toolkit);

// Runs the game on `toolkit` to its end and returns the process's exit status: startGame, then
// the toolkit's event loop, for a toolkit whose loop returns only at the end. `onStarted`, if
// given, runs once the race window is shown and before the event loop; the start-up benchmark
// hooks in there.
int runGame(form::Toolkit& toolkit, const std::function<void(form::Window& raceWindow)>& onStarted = {});

} // namespace shell

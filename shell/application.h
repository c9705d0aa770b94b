// The start of the game: the toolkit is set up, the race window shown, the event loop run.
#pragma once

#include "shell/window_registry.h"

#include <functional>

namespace shell {

// Gives the running QApplication the game's names and ids, and the settings the game
// relies on: ending is the game's own decision, and held keys send only their last release.
// The desktop's fonts are read here too, before the first window needs them.
void configureApplication();

// Creates the race window through the registry and shows it, centred and active.
// Returns false, with one line on stderr, if the window cannot be built.
bool startRace(WindowRegistry& windows);

// Runs the game to its end and returns the process's exit status. The command line is
// not read: Qt is handed the program's name only. `onStarted`, if given, runs once the
// race window is shown and before the event loop; the start-up benchmark hooks in there.
int runGame(const char* programName, const std::function<void(form::FormWindow& raceWindow)>& onStarted = {});

} // namespace shell

// The start of the game: the toolkit is set up, the race window shown, the event loop run.
#pragma once

namespace shell {

// Runs the game to its end and returns the process's exit status. The command line is
// not read: Qt is handed the program's name only.
int runGame(const char* programName);

// The part of start-up after the toolkit exists: creates the race window through the
// registry and shows it, centred and active. Returns false, with one line on stderr,
// if the window cannot be built.
bool startRace();

} // namespace shell

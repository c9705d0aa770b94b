// Ending the program from inside a test: the action runs in the application's own event loop.
#pragma once

#include <functional>

namespace testing_support {

// The status of a loop that the action failed to end: the guard ended it instead.
inline constexpr int loopLeftRunning = 42;

// Runs `action` inside QCoreApplication::exec() and returns the loop's exit status; 0 when
// the program ended as it should. Should the action leave the loop running, a guard ends it
// with `loopLeftRunning` so the test can report that instead of hanging.
int runUntilTheProgramEnds(const std::function<void()>& action);

} // namespace testing_support

// Ending the program: every window goes at once, with no question asked.
#pragma once

#include "form/toolkit.h"

namespace shell {

// Hides every window of the program, shown or hidden, and ends the event loop with
// status 0. The windows are destroyed as the loop returns, not inside the handler that
// called this, which may belong to one of them.
void endProgram(form::Toolkit& toolkit);

} // namespace shell

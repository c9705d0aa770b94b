// Ending the program: every window goes at once, with no question asked.
#pragma once

#include "form/toolkit.h"

namespace shell {

// Hides every window of the program, shown or hidden, and no input reaches any of them any
// more: on a desktop the event loop ends with status 0 and the windows are destroyed as it
// returns, not inside the handler that called this, which may belong to one of them; in a page
// the windows stay hidden and the page says that the game is over.
void endProgram(form::Toolkit& toolkit);

} // namespace shell

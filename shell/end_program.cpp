// Ending the program through the toolkit that runs it.
#include "shell/end_program.h"

namespace shell {

void endProgram(form::Toolkit& toolkit)
{
    toolkit.endProgram();
}

} // namespace shell

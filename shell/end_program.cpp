// Ending the program: every top-level window hidden, the event loop told to stop.
#include "shell/end_program.h"

#include <QApplication>
#include <QWidget>

namespace shell {

void endProgram()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}

} // namespace shell

// Leaving the toolkit once its event loop has returned.
#include "form/toolkit_exit.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace form {

void endWhereTeardownHangs(int status)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace form

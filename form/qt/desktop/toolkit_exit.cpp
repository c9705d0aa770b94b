// The Wayland platform left at once, where its own teardown can hang.
#include "form/qt/desktop/toolkit_exit.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace form_qt {

void endWhereTeardownHangs(int status)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace form_qt

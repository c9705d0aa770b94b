// Program entry: picks the toolkit for the platform, hands it the game and does nothing else.
#include "assets/compiled_pictures.h"
#include "shell/application.h"

#ifdef _WIN32
#include "form/win32/win32_toolkit.h"
#else
#include "form/qt/qt_toolkit.h"
#endif

int main(int, char** argv)
{
#ifdef _WIN32
    static_cast<void>(argv); // the game reads no command line
    form_win32::Win32Toolkit toolkit(shell::gameIdentity(), {.pictures = assets::compiledPictures()});
#else
    form_qt::QtToolkit toolkit(argv[0], shell::gameIdentity(), {.pictures = assets::compiledPictures()});
#endif
    return shell::runGame(toolkit);
}

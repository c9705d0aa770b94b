// Program entry: picks the toolkit for the platform, hands it the game and does nothing else.
#include "assets/compiled_pictures.h"
#include "shell/application.h"

#ifdef _WIN32
#include "form/win32/win32_toolkit.h"
#else
#include "form/qt/desktop/display_check.h"
#include "form/qt/qt_toolkit.h"
#endif

#include <cstdio>

int main(int, char** argv)
{
#ifdef _WIN32
    static_cast<void>(argv); // the game reads no command line
    form_win32::Win32Toolkit toolkit(shell::gameIdentity(), {.pictures = assets::compiledPictures()});
#else
    // Qt aborts with a core where no display platform starts; the game says what is missing.
    if (const auto problem = form_qt::displayProblem()) {
        std::fprintf(stderr, "gravlan-zari: %s\n", problem->c_str());
        return 1;
    }
    form_qt::QtToolkit toolkit(argv[0], shell::gameIdentity(), {.pictures = assets::compiledPictures()});
#endif
    return shell::runGame(toolkit);
}

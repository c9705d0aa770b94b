// Program entry: picks the toolkit for the platform, hands it the game and does nothing else.
#include "shell/application.h"

#ifndef __EMSCRIPTEN__
#include "assets/compiled_pictures.h"
#endif
#ifdef _WIN32
#include "form/win32/win32_toolkit.h"
#elif defined(__EMSCRIPTEN__)
#include "form/web/web_toolkit.h"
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
#elif defined(__EMSCRIPTEN__)
    static_cast<void>(argv);
    // The browser runs the event loop once `main` has returned, and the page lives on: the toolkit
    // and the windows live as long as the page. Its pictures are the ones the page decoded.
    static form_web::WebToolkit toolkit(shell::gameIdentity());
    static const std::unique_ptr<shell::WindowRegistry> windows = shell::startGame(toolkit);
    return windows ? toolkit.runEventLoop() : 1;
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

// Program entry: answers the program's own options, picks the toolkit for the platform, hands
// it the game and does nothing else.
#include "shell/application.h"
#include "shell/command_line.h"

#ifndef __EMSCRIPTEN__
#include "assets/compiled_pictures.h"
#else
#include "assets/drawn_pictures.h"
#endif
#ifdef _WIN32
#include "form/win32/win32_toolkit.h"
#elif defined(__EMSCRIPTEN__)
#include "form/web/web_toolkit.h"
#else
#include "form/qt/qt_toolkit.h"

#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
namespace {

// The pictures the page draws rather than fetches: the road, by the code that drew its files.
std::optional<form_web::GreyLevels> drawnPicture(std::string_view id, std::span<const std::uint8_t> correction)
{
    std::optional<assets::GreyPicture> drawn = assets::drawCorrected(id, correction);
    if (!drawn)
        return std::nullopt;
    return form_web::GreyLevels{drawn->width, drawn->height, std::move(drawn->levels)};
}

} // namespace
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    // A windowed program has no console to answer --version or --help on, and one started
    // from Explorer or the Start menu has no command line: the Windows game reads none.
    static_cast<void>(argc);
    static_cast<void>(argv);
    form_win32::Win32Toolkit toolkit(shell::gameIdentity(), {.pictures = assets::compiledPictures()});
#elif defined(__EMSCRIPTEN__)
    static_cast<void>(argc);
    static_cast<void>(argv);
    // The browser runs the event loop once `main` has returned, and the page lives on: the toolkit
    // and the windows live as long as the page. Its pictures are the ones the page fetched, and
    // the road, drawn here from the correction it fetched.
    static form_web::WebToolkit toolkit(shell::gameIdentity(), drawnPicture);
    static const std::unique_ptr<shell::WindowRegistry> windows = shell::startGame(toolkit);
    return windows ? toolkit.runEventLoop() : 1;
#else
    switch (shell::programRequest({argv + 1, argv + argc})) {
    case shell::ProgramRequest::ShowVersion:
        std::fputs(shell::versionText().c_str(), stdout);
        return 0;
    case shell::ProgramRequest::ShowHelp:
        std::fputs(shell::helpText().c_str(), stdout);
        return 0;
    case shell::ProgramRequest::Play:
        break;
    }
#ifdef __GLIBC__
    // glibc gives each thread that allocates an arena of its own, whose pages stay written. The
    // threads beside the main one (fontconfig's and the session bus's at start, Qt's X reader and
    // bus threads) allocate little, so the process keeps two. A player's own setting stands.
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (!std::getenv("MALLOC_ARENA_MAX") && !(tunables && std::strstr(tunables, "arena_max")))
        mallopt(M_ARENA_MAX, 2);
#endif
    // Qt takes its own options (-platform, -display, ...) out of the command line.
    form_qt::QtToolkit toolkit(argc, argv, shell::gameIdentity(), {.pictures = assets::compiledPictures()});
    if (const auto refused = shell::refusal({argv + 1, argv + argc})) {
        std::fputs(refused->c_str(), stderr);
        return shell::refusedStatus;
    }
#endif
    return shell::runGame(toolkit);
}

// The program's --version and --help, and the one line that refuses any other argument.
#include "shell/command_line.h"

#include "shell/game_identity.h"

#include <string_view>

namespace shell {

ProgramRequest programRequest(std::span<char* const> arguments)
{
    for (const std::string_view argument : arguments) {
        if (argument == "--version")
            return ProgramRequest::ShowVersion;
        if (argument == "--help" || argument == "-h")
            return ProgramRequest::ShowHelp;
    }
    return ProgramRequest::Play;
}

std::string versionText()
{
    return "gravlan-zari " GRAVLAN_VERSION "\n";
}

std::string helpText()
{
    return "Usage: gravlan-zari [OPTION]...\n"
           "A race for two players on one keyboard: every release of A moves the blue car,\n"
           "every release of K the red one.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "Qt's own options work as in any Qt program, among them -platform NAME and\n"
           "-display DISPLAY (see man 6 gravlan-zari).\n";
}

std::optional<std::string> refusal(std::span<char* const> arguments)
{
    if (arguments.empty())
        return std::nullopt;
    const std::string_view argument = arguments.front();
    const std::string what = argument.starts_with('-') ? "unknown option" : "unexpected argument";
    return "gravlan-zari: " + what + " '" + std::string(argument) + "' (gravlan-zari --help lists the options)\n";
}

} // namespace shell

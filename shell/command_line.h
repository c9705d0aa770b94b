// The program's own command line, as a Linux user expects one: --version, --help, and a
// refusal of anything else that the toolkit did not take as its own.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace shell {

// What the program's own options ask for. They are read before the toolkit starts, so that
// they work without a display and open no window.
enum class ProgramRequest { Play, ShowVersion, ShowHelp };

// The first of --version, --help and -h among `arguments` (the command line without the
// program's name), else Play.
ProgramRequest programRequest(std::span<char* const> arguments);

// What --version and --help print on standard output.
std::string versionText();
std::string helpText();

// The line that refuses what is left of the command line once the toolkit has taken its own
// options out of it (`arguments` again without the program's name), or nothing where nothing
// is left. The game itself reads no command line.
std::optional<std::string> refusal(std::span<char* const> arguments);

// The exit status of a command line that is refused, as for any Linux command.
inline constexpr int refusedStatus = 2;

} // namespace shell

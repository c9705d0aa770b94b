// Copying the tests' Wine prefix and ending its processes.
#include "wine_prefix.h"

#include "child_process.h"
#include "x_session.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace program_test {
namespace {

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        throw std::runtime_error(std::string(name) + " is not set: the Windows build's CTest sets it");
    return value;
}

void runToEnd(const std::vector<std::string>& command, const std::vector<std::string>& environment = {})
{
    ChildProcess child(command, {.environment = environment, .quiet = true});
    if (child.waitForExit(hangGuard * 2) != 0)
        throw std::runtime_error(command.front() + " failed");
}

} // namespace

WinePrefix::WinePrefix()
{
    // Beside the prefix it copies, so that the hard links of the copy stay on one file system
    // (a /tmp of its own, as many machines have, would refuse them).
    const std::string from = variable("GRAVLAN_WINE_PREFIX");
    std::string folder = from + "-session-XXXXXX";
    if (!mkdtemp(folder.data()))
        throw std::runtime_error("no folder for the Wine prefix beside " + from);
    m_folder = folder;
    m_path = m_folder + "/prefix";
    runToEnd({"cp", "-al", from, m_path});
    for (const char* hive : {"system.reg", "user.reg", "userdef.reg"})
        runToEnd({"cp", "--remove-destination", from + "/" + hive, m_path + "/" + hive});
}

WinePrefix::~WinePrefix()
{
    {
        ChildProcess stop({"wineserver", "-k"}, {.environment = environment(), .quiet = true});
        stop.waitForExit(hangGuard);
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::vector<std::string> WinePrefix::gameCommand()
{
    return {"wine", variable("GRAVLAN_WINDOWS_GAME")};
}

std::vector<std::string> WinePrefix::environment() const
{
    // No Mono or Gecko prompts, no debug chatter; and no menu builder, which would copy every
    // shortcut made in the prefix into the host desktop's menus under the user's home.
    return {"WINEPREFIX=" + m_path, "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe=d"};
}

void WinePrefix::setRegistry(const std::string& key, const std::string& name, const std::string& type,
                             const std::string& value)
{
    if (run({"wine", "reg", "add", key, "/v", name, "/t", type, "/d", value, "/f"}).status != 0)
        throw std::runtime_error("wine reg add " + key + " failed");
    if (run({"wineserver", "-w"}).status != 0)
        throw std::runtime_error("wineserver -w failed");
}

WinePrefix::Result WinePrefix::run(const std::vector<std::string>& command) const
{
    std::vector<std::string> environment = this->environment();
    environment.push_back("DISPLAY=");
    const std::string outputFile = m_folder + "/output";
    Result result;
    {
        ChildProcess child(command, {.environment = environment, .outputFile = outputFile, .errorFile = "/dev/null"});
        const std::optional<int> status = child.waitForExit(hangGuard * 2);
        if (!status)
            throw std::runtime_error(command.front() + " did not end");
        result.status = *status;
    }
    std::ifstream output(outputFile, std::ios::binary);
    result.output.assign(std::istreambuf_iterator<char>(output), {});
    return result;
}

} // namespace program_test

// The session bus, the accessibility bus launcher and the probe of the accessibility tests.
#include "at_spi_bus.h"

#include <filesystem>
#include <fstream>

namespace program_test {
namespace {

constexpr const char* launcher = "/usr/libexec/at-spi-bus-launcher";
constexpr const char* python = "/usr/bin/python3"; // Debian's, which holds pyatspi

// A session bus that activates nothing: whatever the test needs it starts itself, and ends.
constexpr const char* busSettings =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig><type>session</type><listen>unix:dir=@FOLDER@</listen><auth>EXTERNAL</auth>\n"
    "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
    "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";

// What the tests' own environment may say about buses and displays is not for these.
const std::vector<std::string> foreignVariables{"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY",
                                                "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};

} // namespace

std::vector<std::string> linesOf(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

AtSpiBus::AtSpiBus()
{
    for (const char* program : {launcher, python, "/usr/bin/dbus-daemon"})
        if (!std::filesystem::exists(program))
            throw AtSpiUnavailable(std::string(program) + " is not installed");
    if (ChildProcess({python, "-c", "import pyatspi"}, {.quiet = true}).waitForExit(hangGuard) != 0)
        throw AtSpiUnavailable("pyatspi (Debian's python3-pyatspi) cannot be imported");

    std::string settings = busSettings;
    settings.replace(settings.find("@FOLDER@"), 8, m_folder.path());
    std::ofstream(m_folder.path() + "/bus.conf") << settings;
    const std::string addressFile = m_folder.path() + "/address";
    m_bus = std::make_unique<ChildProcess>(
        std::vector<std::string>{"dbus-daemon", "--config-file=" + m_folder.path() + "/bus.conf", "--nofork",
                                 "--nopidfile", "--nosyslog", "--print-address=1"},
        ChildProcess::Options{.outputFile = addressFile, .errorFile = "/dev/null"});
    if (!waitUntil([&] {
            const std::vector<std::string> lines = linesOf(addressFile);
            return !lines.empty() && !(m_address = lines.front()).empty();
        }))
        throw AtSpiUnavailable("the session bus never gave its address");

    // The launcher puts the accessibility bus's socket in its runtime folder: one of the
    // test's own, so that tests running side by side each have theirs. Settings from memory:
    // nothing to start for them on a bus that activates nothing.
    m_launcher = std::make_unique<ChildProcess>(
        std::vector<std::string>{launcher},
        ChildProcess::Options{.environment = {"DBUS_SESSION_BUS_ADDRESS=" + m_address,
                                              "XDG_RUNTIME_DIR=" + m_folder.path(), "GSETTINGS_BACKEND=memory"},
                              .unsetEnvironment = foreignVariables,
                              .quiet = true});
    ChildProcess enable({python, GRAVLAN_ATSPI_PROBE, "enable"},
                        {.environment = {sessionBusVariable()}, .unsetEnvironment = foreignVariables});
    if (enable.waitForExit(hangGuard) != 0)
        throw AtSpiUnavailable("the accessibility bus launcher never answered on the session bus");
}

AtSpiBus::~AtSpiBus()
{
    m_launcher.reset();
    m_bus.reset();
}

std::unique_ptr<ChildProcess> AtSpiBus::startProbe(const std::vector<std::string>& arguments,
                                                   const std::string& outputFile) const
{
    std::vector<std::string> command{python, GRAVLAN_ATSPI_PROBE};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return std::make_unique<ChildProcess>(command, ChildProcess::Options{.environment = {sessionBusVariable()},
                                                                         .unsetEnvironment = foreignVariables,
                                                                         .outputFile = outputFile});
}

std::vector<std::string> AtSpiBus::probe(const std::vector<std::string>& arguments) const
{
    const std::string output = m_folder.path() + "/probe";
    const std::unique_ptr<ChildProcess> probe = startProbe(arguments, output);
    // The probe waits at most the hang guard for what it is asked, then gives up.
    if (probe->waitForExit(2 * hangGuard) != 0)
        throw std::runtime_error("the AT-SPI probe failed: " + arguments.front());
    return linesOf(output);
}

} // namespace program_test

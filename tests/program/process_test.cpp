// The real game as a process among others: a clear end where there is no display, and
// nothing of its own left running after it, with and without a session bus.
#include "game_texts.h"
#include "x_session.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace program_test {
namespace {

using namespace std::chrono_literals;

struct Outcome {
    std::optional<int> status; // exit status, or 128 + signal
    std::string output;
    std::string errors;
};

// The game started with the tests' environment less every variable that names a display,
// plus `environment`, and waited for until it ends.
Outcome runWithout(const std::vector<std::string>& environment)
{
    const PrivateFolder folder;
    ChildProcess game({GRAVLAN_GAME_BINARY},
                      {.environment = environment,
                       .unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                                            "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR"},
                       .outputFile = folder.path() + "/output",
                       .errorFile = folder.path() + "/errors"});
    Outcome outcome{game.waitForExit(hangGuard), {}, {}};
    outcome.output = contentsOf(folder.path() + "/output");
    outcome.errors = contentsOf(folder.path() + "/errors");
    return outcome;
}

// --- no display -------------------------------------------------------------------------------

struct NoDisplayCase {
    const char* name;
    std::vector<std::string> environment;
    std::string line; // all the game says, on standard error
};

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, EndsWithOneLineOfItsOwnAndStatusOne)
{
    const NoDisplayCase& row = GetParam();
    const Outcome outcome = runWithout(row.environment);
    ASSERT_TRUE(outcome.status) << "the game runs with no display";
    EXPECT_EQ(*outcome.status, 1) << "128 + 6 is Qt's abort";
    EXPECT_EQ(outcome.errors, row.line + "\n");
    EXPECT_EQ(outcome.output, "");
}

const std::string noServer = ":" + std::to_string(unusedDisplayNumber());
const PrivateFolder emptyRuntimeFolder;

// Each line names, in Qt's own words, why every platform Qt tried could not start, in Qt's order.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoDisplay,
    ::testing::Values(
        NoDisplayCase{"NeitherX11NorWayland", {}, "gravlan-zari: cannot show the game: xcb: could not connect to display"},
        NoDisplayCase{"BothNamedEmpty",
                      {"DISPLAY=", "WAYLAND_DISPLAY="},
                      "gravlan-zari: cannot show the game: wayland: Failed to create wl_display (No such file or "
                      "directory); xcb: could not connect to display"},
        NoDisplayCase{"AnXDisplayWhereNoServerListens",
                      {"DISPLAY=" + noServer},
                      "gravlan-zari: cannot show the game: xcb: could not connect to display " + noServer},
        NoDisplayCase{"WaylandAskedForWithNoCompositor",
                      {"QT_QPA_PLATFORM=wayland", "XDG_RUNTIME_DIR=" + emptyRuntimeFolder.path()},
                      "gravlan-zari: cannot show the game: wayland: Failed to create wl_display (No such file or "
                      "directory)"},
        NoDisplayCase{"AWaylandConnectionHandedDownThatIsNotOpen",
                      {"QT_QPA_PLATFORM=wayland", "WAYLAND_SOCKET=917", "XDG_RUNTIME_DIR=" + emptyRuntimeFolder.path()},
                      "gravlan-zari: cannot show the game: wayland: Failed to create wl_display (Bad file descriptor)"},
        NoDisplayCase{"WaylandSessionWithNeitherServer",
                      {"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-7", "DISPLAY=" + noServer,
                       "XDG_RUNTIME_DIR=" + emptyRuntimeFolder.path()},
                      "gravlan-zari: cannot show the game: wayland: Failed to create wl_display (No such file or "
                      "directory); xcb: could not connect to display "
                          + noServer},
        NoDisplayCase{"APlatformQtDoesNotKnow",
                      {"QT_QPA_PLATFORM=nosuchplatform", "DISPLAY=" + noServer},
                      "gravlan-zari: cannot show the game: nosuchplatform: Could not find the Qt platform plugin "
                      "\"nosuchplatform\" in \"\""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- what is left running ---------------------------------------------------------------------

class Leftovers : public ::testing::Test {
protected:
    void SetUp() override
    {
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        if (!std::filesystem::exists("/usr/bin/dbus-launch"))
            FAIL() << "dbus-launch (Debian's dbus-x11) is not installed: the autolaunch cannot be tried";
    }

    // Ends the game as a window manager's close button does and returns what still runs
    // below the test other than the X server and `ownProcesses`.
    std::set<pid_t> endAndLookForLeftovers(XSession& session, const std::set<pid_t>& ownProcesses = {})
    {
        const std::optional<WindowId> race = session.waitForViewable(game_texts::raceWindowTitle);
        EXPECT_TRUE(race);
        if (race)
            session.requestClose(*race);
        EXPECT_EQ(session.game().waitForExit(hangGuard), std::optional<int>(0));
        std::set<pid_t> spared = ownProcesses;
        spared.insert(session.server().pid());
        const std::set<pid_t> left = processesBelowTest(spared);
        EXPECT_EQ(commandsOf(left), "") << "left running after the game";
        endEach(left);
        return left;
    }
};

// The names of the connections on the bus at `address` whose process is `pid`.
int connectionsOf(pid_t pid, const std::string& address)
{
    const std::string ask = "dbus-send --bus='" + address + "' --print-reply=literal --dest=org.freedesktop.DBus ";
    FILE* names = popen((ask + "/org/freedesktop/DBus org.freedesktop.DBus.ListNames").c_str(), "r");
    std::string all;
    char buffer[4096];
    while (names && std::fgets(buffer, sizeof buffer, names))
        all += buffer;
    if (names)
        pclose(names);
    int count = 0;
    std::istringstream words(all);
    for (std::string name; words >> name;) {
        if (name.front() != ':')
            continue;
        FILE* owner = popen((ask + "/org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID string:"
                             + name + " 2>/dev/null")
                                .c_str(),
                            "r");
        std::string reply;
        while (owner && std::fgets(buffer, sizeof buffer, owner))
            reply += buffer;
        if (owner)
            pclose(owner);
        if (reply.find("uint32 " + std::to_string(pid) + "\n") != std::string::npos)
            ++count;
    }
    return count;
}

TEST_F(Leftovers, NoneWithNoSessionBusAndDbusLaunchOnThePath)
{
    XSession session({.unsetGameEnvironment = {"DBUS_SESSION_BUS_ADDRESS"}});
    EXPECT_EQ(commandsOf(processesBelowTest({session.server().pid(), session.game().pid()})), "")
        << "started beside the game";
    endAndLookForLeftovers(session);
}

// A desktop's own bus: the game joins it as before (the accessibility bridge and start-up
// connect to it), and it is the desktop's, not the game's, that runs on afterwards.
TEST_F(Leftovers, NoneWithTheDesktopsBusWhichTheGameStillJoins)
{
    const PrivateFolder folder;
    ChildProcess bus({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--nosyslog", "--print-address=1"},
                     {.outputFile = folder.path() + "/address"});
    std::string address;
    ASSERT_TRUE(waitUntil([&] { return (address = contentsOf(folder.path() + "/address")).ends_with('\n'); }));
    address.pop_back();
    XSession session({.gameEnvironment = {"DBUS_SESSION_BUS_ADDRESS=" + address}});
    EXPECT_TRUE(waitUntil([&] { return connectionsOf(session.game().pid(), address) > 0; }))
        << "the game never joined the session bus at " << address;
    endAndLookForLeftovers(session, {bus.pid()});
    EXPECT_TRUE(bus.running());
}

// A bus that an earlier program autolaunched on the same X display: the game finds it there
// through libdbus's own autolaunch, which starts nothing new.
TEST_F(Leftovers, NoneWithABusAutolaunchedOnTheDisplayBeforeWhichTheGameJoins)
{
    // The session comes with a game of its own, started before any bus: it goes first.
    XSession session({.unsetGameEnvironment = {"DBUS_SESSION_BUS_ADDRESS"}});
    endAndLookForLeftovers(session);

    // libdbus names a display's autolaunched bus after the machine's D-Bus id; a system without
    // one (a fresh root that never booted) can have no such bus, and libdbus autolaunches none.
    std::string machine;
    for (const char* file : {"/var/lib/dbus/machine-id", "/etc/machine-id"})
        if (machine.size() != 32)
            std::ifstream(file) >> machine;
    if (machine.size() != 32)
        GTEST_SKIP() << "this system has no D-Bus machine id (/etc/machine-id is empty or missing), so no bus "
                        "can be autolaunched on a display";
    const PrivateFolder folder;
    ChildProcess launch({"dbus-launch", "--autolaunch=" + machine, "--sh-syntax"},
                        {.environment = {"DISPLAY=" + session.displayName()}, .outputFile = folder.path() + "/bus"});
    ASSERT_EQ(launch.waitForExit(hangGuard), std::optional<int>(0));
    const std::string settings = contentsOf(folder.path() + "/bus");
    const std::size_t start = settings.find("DBUS_SESSION_BUS_ADDRESS='");
    ASSERT_NE(start, std::string::npos) << settings;
    const std::string address = settings.substr(start + 26, settings.find('\'', start + 26) - start - 26);
    const std::set<pid_t> autolaunched = processesBelowTest({session.server().pid()});

    ChildProcess game({GRAVLAN_GAME_BINARY},
                      {.environment = {"DISPLAY=" + session.displayName(), "QT_QPA_PLATFORM=xcb"},
                       .unsetEnvironment = {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "WAYLAND_DISPLAY"}});
    EXPECT_TRUE(waitUntil([&] { return connectionsOf(game.pid(), address) > 0; }))
        << "the game never joined the bus autolaunched at " << address;
    std::set<pid_t> spared = autolaunched;
    spared.insert(session.server().pid());
    spared.insert(game.pid());
    EXPECT_EQ(commandsOf(processesBelowTest(spared)), "") << "started beside the game";
    endEach(autolaunched);
}

} // namespace
} // namespace program_test

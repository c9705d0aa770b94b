// The real game started wherever its start can go wrong: each case ends in one line of the
// game's own and exit status 1, or the game plays where a usable display exists. Never an abort
// or a core, never a hang, and nothing of the game's left running. Run against the build's own
// binary, in the normal and in the sanitizer build.
#include "x_session.h"

#include "game_texts.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace program_test {
namespace {

constexpr const char* startFailure = "gravlan-zari: cannot show the game: ";

// A socket that takes connections and never answers, as an X server, a compositor or a session
// bus that hangs: the kernel completes each connection in the listen queue, and nothing reads it.
class SilentListener {
public:
    explicit SilentListener(std::string path) : m_path(std::move(path))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        m_path.copy(address.sun_path, sizeof address.sun_path - 1);
        m_socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_socket < 0 || bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
            || listen(m_socket, 64) != 0)
            throw std::runtime_error("cannot listen at " + m_path);
    }
    ~SilentListener()
    {
        close(m_socket);
        unlink(m_path.c_str());
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

private:
    std::string m_path;
    int m_socket = -1;
};

// A window manager that maps a window only `delay` after it asked to be mapped, as a desktop
// under heavy load may; it grants every change of size and place at once.
class LateWindowManager {
public:
    LateWindowManager(const std::string& display, std::chrono::milliseconds delay) : m_delay(delay)
    {
        m_display = XOpenDisplay(display.c_str());
        if (!m_display)
            throw std::runtime_error("the late window manager cannot open " + display);
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureRedirectMask);
        XSync(m_display, False);
        m_thread = std::thread([this] { manage(); });
    }
    ~LateWindowManager()
    {
        m_stop = true;
        m_thread.join();
        XCloseDisplay(m_display);
    }
    LateWindowManager(const LateWindowManager&) = delete;
    LateWindowManager& operator=(const LateWindowManager&) = delete;

private:
    void manage()
    {
        using Clock = std::chrono::steady_clock;
        std::vector<std::pair<::Window, Clock::time_point>> waiting;
        while (!m_stop) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == MapRequest) {
                    waiting.emplace_back(event.xmaprequest.window, Clock::now() + m_delay);
                } else if (event.type == ConfigureRequest) {
                    const XConfigureRequestEvent& asked = event.xconfigurerequest;
                    XWindowChanges changes{asked.x, asked.y, asked.width, asked.height, asked.border_width,
                                           asked.above, asked.detail};
                    XConfigureWindow(m_display, asked.window, unsigned(asked.value_mask), &changes);
                }
            }
            std::erase_if(waiting, [this](const auto& window) {
                if (Clock::now() < window.second)
                    return false;
                XMapWindow(m_display, window.first);
                return true;
            });
            XFlush(m_display);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::chrono::milliseconds m_delay;
    _XDisplay* m_display = nullptr;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

// What a case needs around the game: its runtime folder, the test's own X server, silent
// listeners, a server that refuses every login. Everything it starts goes with it.
class Surroundings {
public:
    Surroundings() { chmod(m_folder.path().c_str(), 0700); }

    const std::string& folder() const { return m_folder.path(); }
    // A working X server: the test's own Xvfb.
    XSession& session()
    {
        if (!m_session)
            m_session = std::make_unique<XSession>(XSession::Options{.startsGame = false});
        return *m_session;
    }
    const std::string& display() { return session().displayName(); }
    // A display whose socket takes the connection and never answers.
    std::string silentDisplay()
    {
        const int number = unusedDisplayNumber(950);
        m_listeners.push_back(std::make_unique<SilentListener>("/tmp/.X11-unix/X" + std::to_string(number)));
        return ":" + std::to_string(number);
    }
    // The name of a socket in the runtime folder that takes the connection and never answers.
    std::string silentSocket(const std::string& name)
    {
        m_listeners.push_back(std::make_unique<SilentListener>(folder() + "/" + name));
        return folder() + "/" + name;
    }
    // An X server that lets in only clients with a cookie of its own, which no case has.
    std::string refusingDisplay()
    {
        const std::string cookies = folder() + "/server-cookies";
        addCookie(cookies, ":0", "00112233445566778899aabbccddeeff"); // the server takes it for any display
        m_refusing = startXvfb({0, 0, 640, 480}, {"-auth", cookies});
        return m_refusing.displayName;
    }
    static void addCookie(const std::string& file, const std::string& display, const std::string& cookie)
    {
        ChildProcess add({"xauth", "-f", file, "add", display, ".", cookie}, {.quiet = true});
        if (add.waitForExit(hangGuard) != 0)
            throw std::runtime_error("xauth could not write a cookie to " + file);
    }
    // The working X server under a window manager that maps each window `delay` late.
    void lateWindowManager(std::chrono::milliseconds delay)
    {
        m_windowManager = std::make_unique<LateWindowManager>(display(), delay);
    }
    // A descriptor that is open but no socket, kept open into the game.
    int openNonSocket()
    {
        m_open = open("/dev/null", O_RDONLY | O_CLOEXEC);
        return m_open;
    }
    // The servers to spare when looking for what the game left running.
    std::set<pid_t> servers() const
    {
        std::set<pid_t> pids;
        if (m_session)
            pids.insert(m_session->server().pid());
        if (m_refusing.process)
            pids.insert(m_refusing.process->pid());
        return pids;
    }
    ~Surroundings()
    {
        if (m_open >= 0)
            close(m_open);
    }

private:
    PrivateFolder m_folder;
    std::unique_ptr<XSession> m_session;
    XServer m_refusing;
    std::vector<std::unique_ptr<SilentListener>> m_listeners;
    std::unique_ptr<LateWindowManager> m_windowManager;
    int m_open = -1;
};

// How a case starts the game.
struct Start {
    std::vector<std::string> arguments = {};   // after the game's own name
    std::vector<std::string> environment = {}; // NAME=value pairs on top of a bare desktop's
    std::vector<std::string> unset = {};
    int inheritedFd = -1;
    std::string shellFirst = {}; // a shell command run before the game, in its process
};

enum class End {
    Plays,             // the race window shows on the test's X server; closed, the game ends with 0
    OneLine,           // status 1 and one line of the game's, naming the cause
    RefusedLogin,      // the same, after what libX11 prints of the server's refusal
    DisplayGoesAway,   // plays; when its X server is killed, status 1 and Qt's one line
};

struct Row {
    const char* name;
    End end;
    std::function<Start(Surroundings&)> start;
    // How lines start that a library outside Qt's messages may print itself before the game's
    // one line (fontconfig, when it finds no descriptor for its configuration).
    const char* libraryLines = nullptr;
};

// Every variable that names a display, a bus or a desktop goes; the runtime folder is the case's.
const std::vector<std::string> desktopVariables{
    "DISPLAY",          "WAYLAND_DISPLAY", "WAYLAND_SOCKET",          "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
    "XDG_CURRENT_DESKTOP", "DBUS_SESSION_BUS_ADDRESS", "QT_SCALE_FACTOR", "QT_LOGGING_RULES", "QT_DEBUG_PLUGINS"};

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class StartCondition : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override { prctl(PR_SET_CHILD_SUBREAPER, 1); }

    std::unique_ptr<ChildProcess> startGame(Surroundings& around, const Start& start)
    {
        std::vector<std::string> command{GRAVLAN_GAME_BINARY};
        command.insert(command.end(), start.arguments.begin(), start.arguments.end());
        if (!start.shellFirst.empty())
            command.insert(command.begin(), {"sh", "-c", start.shellFirst + " && exec \"$0\" \"$@\""});
        std::vector<std::string> environment{"XDG_RUNTIME_DIR=" + around.folder()};
        environment.insert(environment.end(), start.environment.begin(), start.environment.end());
        std::vector<std::string> unset = desktopVariables;
        unset.insert(unset.end(), start.unset.begin(), start.unset.end());
        return std::make_unique<ChildProcess>(command, ChildProcess::Options{.environment = environment,
                                                                             .unsetEnvironment = unset,
                                                                             .inheritedFd = start.inheritedFd,
                                                                             .outputFile = around.folder() + "/output",
                                                                             .errorFile = around.folder() + "/errors"});
    }
};

TEST_P(StartCondition, EndsInOneLineOrPlays)
{
    const Row& row = GetParam();
    Surroundings around;
    Start start;
    try {
        start = row.start(around);
    } catch (const DesktopUnavailable& unavailable) {
        GTEST_SKIP() << unavailable.what();
    }
    std::unique_ptr<ChildProcess> game = startGame(around, start);
    if (row.end == End::Plays || row.end == End::DisplayGoesAway) {
        XSession& session = around.session();
        const std::optional<WindowId> race = session.waitForViewable(game_texts::raceWindowTitle);
        ASSERT_TRUE(race) << "no race window on " << session.displayName() << ": "
                          << contentsOf(around.folder() + "/errors");
        EXPECT_TRUE(session.waitUntilDrawn(*race));
        if (row.end == End::Plays)
            session.requestClose(*race);
        else
            session.killServer();
    }
    const std::optional<int> status = game->waitForExit(hangGuard);
    const std::string errors = contentsOf(around.folder() + "/errors");
    const std::vector<std::string> lines = linesOf(errors);
    ASSERT_TRUE(status) << "the game still runs after " << hangGuard.count() << " ms:\n" << errors;
    EXPECT_LT(*status, 128) << "ended by a signal: " << *status - 128;
    EXPECT_EQ(contentsOf(around.folder() + "/output"), "");
    switch (row.end) {
    case End::Plays:
        EXPECT_EQ(*status, 0);
        EXPECT_EQ(errors, "") << "a game that plays says nothing";
        break;
    case End::OneLine:
        EXPECT_EQ(*status, 1);
        ASSERT_FALSE(lines.empty()) << "the game says nothing";
        for (std::size_t at = 0; at + 1 < lines.size(); ++at)
            EXPECT_TRUE(row.libraryLines && lines[at].starts_with(row.libraryLines)) << errors;
        EXPECT_TRUE(lines.back().starts_with(startFailure)) << errors;
        EXPECT_GT(lines.back().size(), std::string(startFailure).size() + 5) << "names no cause";
        break;
    case End::RefusedLogin: {
        // libxcb prints the server's reason itself (a line, with an empty one after it where the
        // server's reason ends in a newline), before the game's one line.
        EXPECT_EQ(*status, 1);
        ASSERT_GE(lines.size(), 2u) << errors;
        EXPECT_TRUE(lines.back().starts_with(std::string(startFailure) + "xcb: could not connect to display")) << errors;
        EXPECT_FALSE(lines.front().empty()) << errors;
        const auto gameLines = std::count_if(lines.begin(), lines.end(),
                                             [](const std::string& line) { return line.starts_with("gravlan-zari"); });
        EXPECT_EQ(gameLines, 1) << errors;
        EXPECT_LE(lines.size(), 3u) << errors;
        break;
    }
    case End::DisplayGoesAway:
        EXPECT_EQ(*status, 1);
        EXPECT_EQ(lines.size(), 1u) << errors;
        break;
    }
    std::set<pid_t> left = processesBelowTest(around.servers());
    EXPECT_EQ(commandsOf(left), "") << "left running after the game";
    endEach(left);
}

// The X11 server works; Wayland is named but cannot serve, and Qt's list goes on to X11.
Start waylandFirst(Surroundings& around, std::vector<std::string> environment)
{
    environment.insert(environment.end(), {"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=" + around.display()});
    return {.environment = environment};
}

// The same with a working X11 and a session bus as the row has it.
Start onX11WithBus(Surroundings& around, std::vector<std::string> environment)
{
    environment.push_back("DISPLAY=" + around.display());
    return {.environment = environment};
}

// A platform of Qt's that shows windows on a device of the machine's own (a DRM card, a frame
// buffer): where the machine has none, it cannot start; where it has one, the platform may really
// start on it here, and the case is skipped.
Start platformWithNoDevice(const std::string& platform, const char* device)
{
    if (std::filesystem::exists(device))
        throw DesktopUnavailable(std::string(device) + " exists: " + platform + " may really start on it here");
    return {.environment = {"QT_QPA_PLATFORM=" + platform}};
}

const Row rows[] = {
    // Displays that cannot start.
    {"AScreenTheXServerLacks", End::OneLine,
     [](Surroundings& around) { return Start{.environment = {"DISPLAY=" + around.display() + ".7"}}; }},
    {"ALibraryOfTheXPluginThatWillNotLoad", End::OneLine,
     [](Surroundings& around) {
         std::ofstream{around.folder() + "/libxcb-icccm.so.4"}; // empty: the loader refuses it
         return Start{.environment = {"LD_LIBRARY_PATH=" + around.folder(), "DISPLAY=" + around.display()}};
     }},
    {"Eglfs", End::OneLine, [](Surroundings&) { return platformWithNoDevice("eglfs", "/dev/dri"); }},
    {"Linuxfb", End::OneLine, [](Surroundings&) { return platformWithNoDevice("linuxfb", "/dev/fb0"); }},
    {"LinuxfbOnDevNull", End::OneLine,
     [](Surroundings&) { return Start{.environment = {"QT_QPA_PLATFORM=linuxfb:fb=/dev/null"}}; }},
    {"Minimalegl", End::OneLine, [](Surroundings&) { return platformWithNoDevice("minimalegl", "/dev/dri"); }},
    {"Vkkhrdisplay", End::OneLine,
     [](Surroundings&) { return Start{.environment = {"QT_QPA_PLATFORM=vkkhrdisplay"}}; }},
    {"FiveFileDescriptors", End::OneLine,
     [](Surroundings& around) {
         // The game as it ships, on GLib's event loop (the sanitizer build's tests run on Qt's own).
         std::vector<std::string> environment{"DISPLAY=" + around.display()};
         // In the sanitizer build: UBSan tests whether memory is readable through a pipe of its
         // own before its vptr check, which with no descriptor left reports every object bad.
         if (const char* sanitizer = std::getenv("UBSAN_OPTIONS")) {
             std::ofstream(around.folder() + "/no-vptr-check.supp") << "vptr_check:*\n";
             environment.push_back(std::string("UBSAN_OPTIONS=") + sanitizer + ":suppressions=" + around.folder()
                                   + "/no-vptr-check.supp");
         }
         return Start{.environment = environment, .unset = {"QT_NO_GLIB"}, .shellFirst = "ulimit -n 5"};
     },
     "Fontconfig error: "},
    {"AnXServerThatNeverAnswers", End::OneLine,
     [](Surroundings& around) { return Start{.environment = {"DISPLAY=" + around.silentDisplay()}}; }},
    {"ACompositorThatNeverAnswers", End::OneLine,
     [](Surroundings& around) {
         around.silentSocket("wayland-silent");
         return Start{.environment = {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-silent"}};
     }},
    {"AnXLoginWithNoCookie", End::RefusedLogin,
     [](Surroundings& around) {
         return Start{.environment = {"DISPLAY=" + around.refusingDisplay(), "XAUTHORITY=" + around.folder() + "/none"}};
     }},
    {"AnXLoginWithAWrongCookie", End::RefusedLogin,
     [](Surroundings& around) {
         const std::string display = around.refusingDisplay();
         const std::string cookies = around.folder() + "/client-cookies";
         Surroundings::addCookie(cookies, display, "0123456789abcdef0123456789abcdef");
         return Start{.environment = {"DISPLAY=" + display, "XAUTHORITY=" + cookies}};
     }},
    // Wayland named but unusable, X11 working: the game plays on X11 and says nothing.
    {"WaylandDisplayAFile", End::Plays,
     [](Surroundings& around) {
         std::ofstream{around.folder() + "/a-file"};
         return waylandFirst(around, {"WAYLAND_DISPLAY=" + around.folder() + "/a-file"});
     }},
    {"WaylandDisplayAFolder", End::Plays,
     [](Surroundings& around) {
         std::filesystem::create_directory(around.folder() + "/a-folder");
         return waylandFirst(around, {"WAYLAND_DISPLAY=" + around.folder() + "/a-folder"});
     }},
    {"WaylandDisplayTooLongForASocket", End::Plays,
     [](Surroundings& around) { return waylandFirst(around, {"WAYLAND_DISPLAY=" + std::string(120, 'w')}); }},
    {"WaylandDisplayEmpty", End::Plays, [](Surroundings& around) { return waylandFirst(around, {"WAYLAND_DISPLAY="}); }},
    {"WaylandSocketGarbage", End::Plays,
     [](Surroundings& around) { return waylandFirst(around, {"WAYLAND_SOCKET=garbage"}); }},
    {"WaylandSocketAClosedDescriptor", End::Plays,
     [](Surroundings& around) {
         int closed = 917;
         while (fcntl(closed, F_GETFD) != -1)
             ++closed;
         return waylandFirst(around, {"WAYLAND_SOCKET=" + std::to_string(closed)});
     }},
    {"WaylandSocketOpenButNoSocket", End::Plays,
     [](Surroundings& around) {
         const int descriptor = around.openNonSocket();
         Start start = waylandFirst(around, {"WAYLAND_SOCKET=" + std::to_string(descriptor)});
         start.inheritedFd = descriptor;
         return start;
     }},
    // The session bus, whatever it does, never holds the window back, and none is autolaunched
    // (dbus-launch is on the path).
    {"NoSessionBus", End::Plays, [](Surroundings& around) { return onX11WithBus(around, {}); }},
    {"AnEmptyBusAddress", End::Plays,
     [](Surroundings& around) { return onX11WithBus(around, {"DBUS_SESSION_BUS_ADDRESS="}); }},
    {"ADeadBus", End::Plays,
     [](Surroundings& around) {
         return onX11WithBus(around, {"DBUS_SESSION_BUS_ADDRESS=unix:path=" + around.folder() + "/no-bus"});
     }},
    {"ABusThatNeverAnswers", End::Plays,
     [](Surroundings& around) {
         return onX11WithBus(around, {"DBUS_SESSION_BUS_ADDRESS=unix:path=" + around.silentSocket("bus")});
     }},
    // An address that asks for an autolaunch: libdbus would run its dbus-launch (by its full
    // path, whatever PATH says), which starts a bus that outlives the game, or loses memory where
    // it cannot run; the game runs none.
    {"AnAutolaunchAddress", End::Plays,
     [](Surroundings& around) { return onX11WithBus(around, {"DBUS_SESSION_BUS_ADDRESS=autolaunch:"}); }},
    // A desktop that answers at once but shows the window late: the game waits for it, however
    // long it takes.
    {"AWindowManagerThatMapsTheWindowLate", End::Plays,
     [](Surroundings& around) {
         around.lateWindowManager(std::chrono::seconds(11));
         return onX11WithBus(around, {});
     }},
    // The display goes while the game runs: Qt says so in its one line, and ends with status 1.
    {"TheXServerKilled", End::DisplayGoesAway, [](Surroundings& around) { return onX11WithBus(around, {}); }},
    // Qt's own options, as in any Qt program, over the environment's choices.
    {"QtsOwnPlatformAndDisplayOptions", End::Plays,
     [](Surroundings& around) {
         return Start{.arguments = {"-platform", "xcb", "-display", around.display()},
                      .environment = {"QT_QPA_PLATFORM=offscreen",
                                      "DISPLAY=:" + std::to_string(unusedDisplayNumber())}};
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, StartCondition, ::testing::ValuesIn(rows),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the program's own command line -------------------------------------------------------------

struct CommandRow {
    const char* name;
    std::vector<std::string> arguments;
    bool withDisplay;
    int status;
    std::string output; // all of standard output; "Usage: ..." means its first line only
    std::string errors;
};

class CommandLine : public ::testing::TestWithParam<CommandRow> {};

TEST_P(CommandLine, AnswersAsALinuxProgramDoes)
{
    const CommandRow& row = GetParam();
    Surroundings around;
    std::vector<std::string> command{GRAVLAN_GAME_BINARY};
    command.insert(command.end(), row.arguments.begin(), row.arguments.end());
    std::vector<std::string> environment{"XDG_RUNTIME_DIR=" + around.folder()};
    if (row.withDisplay)
        environment.push_back("DISPLAY=" + around.display());
    ChildProcess game(command, {.environment = environment,
                                .unsetEnvironment = desktopVariables,
                                .outputFile = around.folder() + "/output",
                                .errorFile = around.folder() + "/errors"});
    const std::optional<int> status = game.waitForExit(hangGuard);
    ASSERT_TRUE(status) << "the game plays where it should have answered";
    EXPECT_EQ(*status, row.status);
    const std::string output = contentsOf(around.folder() + "/output");
    if (row.output.starts_with("Usage: "))
        EXPECT_EQ(linesOf(output).at(0), row.output) << output;
    else
        EXPECT_EQ(output, row.output);
    EXPECT_EQ(contentsOf(around.folder() + "/errors"), row.errors);
}

const std::string refusalTail = "' (gravlan-zari --help lists the options)\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        CommandRow{"VersionWithNoDisplay", {"--version"}, false, 0, "gravlan-zari 1.00\n", ""},
        CommandRow{"HelpWithNoDisplay", {"--help"}, false, 0, "Usage: gravlan-zari [OPTION]...", ""},
        CommandRow{"ShortHelpAfterAQtOption", {"-style", "fusion", "-h"}, false, 0, "Usage: gravlan-zari [OPTION]...", ""},
        CommandRow{"AnUnknownOption", {"--bogus"}, true, 2, "", "gravlan-zari: unknown option '--bogus" + refusalTail},
        CommandRow{"AnArgumentAfterQtsOwn", {"-style", "fusion", "race"}, true, 2, "",
                   "gravlan-zari: unexpected argument 'race" + refusalTail}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace program_test

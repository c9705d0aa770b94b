// The private X server, the window manager and the game of one test.
#include "x_session.h"

#include "game_texts.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <signal.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace program_test {
namespace {

// Windows come and go while the tests look at them; a vanished window is no error here.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// Whatever scaling the tests' own environment asks for, the game draws at one X pixel
// per logical pixel here unless a case says otherwise; its display is the one given.
const std::vector<std::string> desktopVariables{
    "DISPLAY",     "WAYLAND_DISPLAY",          "XDG_RUNTIME_DIR", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
    "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING"};

// twm asks the user to place every new window with the mouse unless told otherwise, and
// its own fonts are aliases that a bare X server lacks; "fixed" is built into every server.
constexpr const char* twmSettings = "RandomPlacement\nUsePPosition \"on\"\nNoGrabServer\n"
                                    "TitleFont \"fixed\"\nResizeFont \"fixed\"\nMenuFont \"fixed\"\n"
                                    "IconFont \"fixed\"\nIconManagerFont \"fixed\"\n";

// A held key starts repeating after a second: long enough for a menu key held until its
// drop-down is seen, short enough for the two-second hold to repeat.
constexpr const char* westonSettings = "[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\n"
                                       "focus-animation=none\n[keyboard]\nrepeat-delay=1000\n";

// Weston's socket in the runtime folder of the session.
constexpr const char* waylandSocket = "wayland-0";

std::vector<std::string> unsetForTheGame(const XSession::Options& options)
{
    std::vector<std::string> names = desktopVariables;
    names.insert(names.end(), options.unsetGameEnvironment.begin(), options.unsetGameEnvironment.end());
    return names;
}

// The display Weston's XWayland listens on, from Weston's log ("xserver listening on display
// :3"); empty until it says so.
std::string xWaylandDisplay(const std::string& log)
{
    std::ifstream in(log);
    const std::string marker = "xserver listening on display ";
    for (std::string line; std::getline(in, line);)
        if (const std::size_t at = line.find(marker); at != std::string::npos)
            return line.substr(at + marker.size());
    return {};
}

} // namespace

int unusedDisplayNumber(int from)
{
    const std::string sockets = contentsOf("/proc/net/unix");
    for (int number = from;; ++number) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        if (!std::filesystem::exists(socket) && sockets.find(socket + "\n") == std::string::npos)
            return number;
    }
}

ScreenImage ScreenImage::crop(Rect area) const
{
    ScreenImage part(area.width, area.height);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            part.set(x, y, at(area.x + x, area.y + y));
    return part;
}

XSession::XSession(const Options& options) : m_desktop(options.desktop), m_screen(options.screen)
{
    XSetErrorHandler(ignoreXError);
    startServer();
    if (!options.keyboardLayouts.empty())
        setKeyboardLayouts(options.keyboardLayouts, options.keyboardVariants, options.lockedGroup);
    if (m_desktop == Desktop::Mutter)
        startMutter();
    else if (underCompositor(m_desktop))
        startWeston(m_desktop == Desktop::WestonXWayland);
    else if (m_desktop != Desktop::Bare)
        startWindowManager(m_desktop);
    if (options.beforeTheGame)
        options.beforeTheGame(m_displayName);
    if (!options.startsGame)
        return;
    m_game = std::make_unique<ChildProcess>(
        options.game.empty() ? std::vector<std::string>{GRAVLAN_GAME_BINARY} : options.game,
        ChildProcess::Options{.environment = gameEnvironment(options), .unsetEnvironment = unsetForTheGame(options)});
    if (underCompositor(m_desktop))
        return; // the game draws inside the compositor's window; the test finds it there
    const std::optional<Window> race = waitForViewable(game_texts::raceWindowTitle);
    if (!race || !waitForKeyboardFocus(*race) || !waitUntilDrawn(*race)) {
        Window focus = 0;
        int revertTo = 0;
        XGetInputFocus(m_display, &focus, &revertTo);
        throw std::runtime_error("the race window (" + std::to_string(race.value_or(0))
                                 + ") never came up with the keyboard on " + m_displayName + "; the keyboard is at "
                                 + std::to_string(focus));
    }
}

XSession::~XSession()
{
    // The game and the desktop go before the server they draw on.
    m_game.reset();
    m_windowManager.reset();
    m_sessionBus.reset();
    if (m_display)
        XCloseDisplay(m_display);
    m_server.reset();
}

PrivateFolder::PrivateFolder()
{
    char folder[] = "/tmp/gravlan-session-XXXXXX"; // made 0700: Wayland wants its runtime folder private
    if (!mkdtemp(folder))
        throw std::runtime_error("no private folder for the session");
    m_path = folder;
}

PrivateFolder::~PrivateFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::vector<std::string> XSession::gameEnvironment(const Options& options) const
{
    std::vector<std::string> environment;
    if (m_desktop == Desktop::Weston || m_desktop == Desktop::Mutter) {
        environment = {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=" + std::string(waylandSocket),
                       "XDG_RUNTIME_DIR=" + m_folder.path()};
        // In the sanitizer build: Qt's Wayland client library leaves what it allocates unfreed
        // at exit, which the leak checker forgives by that library's name; only the full stack
        // of an allocation names it, as the system's libraries give the fast unwinder no frames.
        if (const char* sanitizer = std::getenv("ASAN_OPTIONS"))
            environment.push_back(std::string("ASAN_OPTIONS=") + sanitizer + ":fast_unwind_on_malloc=0");
    } else if (m_desktop == Desktop::WestonXWayland) {
        environment = {"DISPLAY=" + m_compositorDisplayName, "QT_QPA_PLATFORM=xcb",
                       "XDG_RUNTIME_DIR=" + m_folder.path()};
    } else
        environment = {"DISPLAY=" + m_displayName, "QT_QPA_PLATFORM=xcb"};
    if (!options.scaleFactor.empty())
        environment.push_back("QT_SCALE_FACTOR=" + options.scaleFactor);
    environment.insert(environment.end(), options.gameEnvironment.begin(), options.gameEnvironment.end());
    return environment;
}

XServer startXvfb(Rect screen, const std::vector<std::string>& extraArguments)
{
    // Xvfb picks a free display number itself and writes it to this pipe once it listens.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for Xvfb");
    // -noreset: without it the server resets when its last client leaves, losing the
    // keymap and the auto-repeat settings.
    std::vector<std::string> command{"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0",
                                     std::to_string(screen.width) + "x" + std::to_string(screen.height) + "x24",
                                     "-dpi", "96", "-noreset", "-nolisten", "tcp"};
    command.insert(command.end(), extraArguments.begin(), extraArguments.end());
    XServer server{std::make_unique<ChildProcess>(command, ChildProcess::Options{.inheritedFd = pipeEnds[1], .quiet = true}),
                   {}};
    close(pipeEnds[1]);
    std::string number;
    pollfd readable{pipeEnds[0], POLLIN, 0};
    char c = 0;
    while (poll(&readable, 1, int(hangGuard.count())) > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start");
    server.displayName = ":" + number;
    return server;
}

void XSession::startServer()
{
    XServer server = startXvfb(m_screen);
    m_server = std::move(server.process);
    m_displayName = server.displayName;
    m_display = XOpenDisplay(m_displayName.c_str());
    if (!m_display)
        throw std::runtime_error("cannot connect to Xvfb on " + m_displayName);
}

void XSession::killServer()
{
    if (m_display)
        XCloseDisplay(m_display);
    m_display = nullptr;
    kill(m_server->pid(), SIGKILL);
}

void XSession::startWindowManager(Desktop desktop)
{
    std::vector<std::string> command{"openbox", "--sm-disable"};
    if (desktop == Desktop::Twm) {
        const std::string settings = m_folder.path() + "/twmrc";
        std::ofstream(settings) << twmSettings;
        command = {"twm", "-f", settings};
    }
    m_windowManager = std::make_unique<ChildProcess>(
        command, ChildProcess::Options{.environment = {"DISPLAY=" + m_displayName}, .quiet = true});
    // A window manager is ready once it redirects the root window's children to itself.
    const bool ready = waitUntil([&] {
        XWindowAttributes root{};
        XGetWindowAttributes(m_display, DefaultRootWindow(m_display), &root);
        return (root.all_event_masks & SubstructureRedirectMask) != 0;
    });
    if (!ready)
        throw std::runtime_error(command.front() + " did not start");
    // Openbox announces itself on the root window (EWMH) a moment later still.
    if (desktop == Desktop::Openbox) {
        if (!waitUntil([&] { return property(DefaultRootWindow(m_display), "_NET_SUPPORTING_WM_CHECK").size() == 1; }))
            throw std::runtime_error("openbox did not announce itself");
    }
}

void XSession::startWeston(bool withXWayland)
{
    if (withXWayland && !std::filesystem::exists("/usr/bin/Xwayland"))
        throw DesktopUnavailable("Weston has no Xwayland to start (Debian package xwayland)");
    // Weston's X11 back end shows its output in a window of this server and takes the
    // keys and the pointer the server gives that window.
    // Without animations: Weston fades a closed window out and hands the keyboard on only
    // once the fade is over (0.96 s measured), which no client can shorten.
    const std::string settings = m_folder.path() + "/weston.ini";
    std::ofstream(settings) << westonSettings;
    // With XWayland, Weston names the X display it listens on in its log.
    const std::string log = m_folder.path() + "/weston.log";
    std::vector<std::string> command{"weston",
                                     "--backend=x11-backend.so",
                                     "--use-pixman",
                                     "--config=" + settings,
                                     "--idle-time=0",
                                     "--socket=" + std::string(waylandSocket),
                                     "--width=" + std::to_string(m_screen.width),
                                     "--height=" + std::to_string(m_screen.height),
                                     "--log=" + log};
    if (withXWayland)
        command.push_back("--xwayland");
    m_windowManager = std::make_unique<ChildProcess>(
        command,
        ChildProcess::Options{.environment = {"DISPLAY=" + m_displayName, "XDG_RUNTIME_DIR=" + m_folder.path()},
                              .unsetEnvironment = {"WAYLAND_DISPLAY", "WAYLAND_SOCKET"},
                              .quiet = true});
    waitForCompositor("Weston Compositor - screen0",
                      withXWayland ? "Weston did not start with its X11 back end and XWayland on Xvfb"
                                   : "Weston did not start with its X11 back end on Xvfb",
                      [&] {
                          if (withXWayland)
                              m_compositorDisplayName = xWaylandDisplay(log);
                          return !withXWayland || !m_compositorDisplayName.empty();
                      });
}

void XSession::startMutter()
{
    // Nested, mutter shows its output in a window of this server. It wants a session bus: a
    // private one, so that it reaches no one else's session and goes with the test.
    const std::string bus = m_folder.path() + "/bus";
    m_sessionBus = std::make_unique<ChildProcess>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:path=" + bus},
        ChildProcess::Options{.quiet = true});
    if (!waitUntil([&] { return std::filesystem::exists(bus) || !m_sessionBus->running(); })
        || !m_sessionBus->running())
        throw DesktopUnavailable("no session bus for mutter (dbus-daemon did not start)");
    m_windowManager = std::make_unique<ChildProcess>(
        std::vector<std::string>{"mutter", "--nested", "--wayland", "--no-x11",
                                 "--wayland-display=" + std::string(waylandSocket)},
        ChildProcess::Options{.environment = {"DISPLAY=" + m_displayName, "XDG_RUNTIME_DIR=" + m_folder.path(),
                                              "DBUS_SESSION_BUS_ADDRESS=unix:path=" + bus},
                              .unsetEnvironment = {"WAYLAND_DISPLAY", "WAYLAND_SOCKET"},
                              .quiet = true});
    waitForCompositor("mutter", "mutter did not start nested on Xvfb");
}

void XSession::waitForCompositor(std::string_view title, const std::string& what,
                                 const std::function<bool()>& alsoReady)
{
    std::optional<Window> output;
    const bool ready = waitUntil([&] {
        if (!m_windowManager->running())
            return true;
        output = viewableWindowTitled(title);
        return output && std::filesystem::exists(m_folder.path() + "/" + waylandSocket) && (!alsoReady || alsoReady());
    });
    if (!ready || !output || !m_windowManager->running())
        throw DesktopUnavailable(what);
    m_compositorWindow = *output;
    // No X window manager hands out the keyboard: give it to the compositor's window for good.
    movePointer(m_screen.width / 2, m_screen.height / 2);
    XSetInputFocus(m_display, m_compositorWindow, RevertToParent, CurrentTime);
    sync();
}

void XSession::setKeyboardLayouts(const std::string& layouts, const std::string& variants, int lockedGroup)
{
    ChildProcess setLayouts({"setxkbmap", "-display", m_displayName, "-layout", layouts, "-variant", variants}, {});
    if (setLayouts.waitForExit(hangGuard) != 0)
        throw std::runtime_error("setxkbmap failed for " + layouts + " " + variants);
    lockGroup(lockedGroup);
}

void XSession::lockGroup(int group)
{
    XkbLockGroup(m_display, XkbUseCoreKbd, unsigned(group));
    sync();
}

int XSession::lockedGroup() const
{
    XkbStateRec state{};
    XkbGetState(m_display, XkbUseCoreKbd, &state);
    return state.locked_group;
}

unsigned long XSession::keySymbol(int code, int group) const
{
    return XkbKeycodeToKeysym(m_display, KeyCode(code), group, 0);
}

std::string XSession::title(Window window) const
{
    const Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(m_display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &remaining, &data)
            == Success
        && data) {
        text.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return text;
    }
    char* name = nullptr;
    if (XFetchName(m_display, window, &name) && name) {
        text = name;
        XFree(name);
    }
    return text;
}

std::vector<Window> XSession::windowsTitled(std::string_view wanted) const
{
    std::vector<Window> found;
    std::vector<Window> toVisit{DefaultRootWindow(m_display)};
    while (!toVisit.empty()) {
        const Window window = toVisit.back();
        toVisit.pop_back();
        if (title(window) == wanted)
            found.push_back(window);
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(m_display, window, &root, &parent, &children, &count) && children) {
            toVisit.insert(toVisit.end(), children, children + count);
            XFree(children);
        }
    }
    return found;
}

bool XSession::isViewable(Window window) const
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
}

bool XSession::hasKeyboardFocus(Window window) const
{
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(m_display, &focus, &revertTo);
    if (focus == PointerRoot) {
        // Keys go to the window under the pointer (twm leaves the focus so).
        Window root = 0;
        int rootX = 0;
        int rootY = 0;
        int x = 0;
        int y = 0;
        unsigned buttons = 0;
        if (!XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &focus, &rootX, &rootY, &x, &y, &buttons)
            || focus == None)
            return false;
    }
    return focus == window || (focus > PointerRoot && topLevelAncestor(focus) == topLevelAncestor(window));
}

bool XSession::waitForKeyboardFocus(Window window) const
{
    return waitUntil([&] { return hasKeyboardFocus(window); });
}

std::optional<Window> XSession::viewableWindowTitled(std::string_view wanted) const
{
    for (Window window : windowsTitled(wanted))
        if (isViewable(window))
            return window;
    return std::nullopt;
}

std::optional<Window> XSession::waitForViewable(std::string_view wanted) const
{
    std::optional<Window> found;
    waitUntil([&] { return (found = viewableWindowTitled(wanted)).has_value(); });
    return found;
}

std::vector<Window> XSession::viewablePopups() const
{
    std::vector<Window> popups;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count) && children) {
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes{};
            if (!XGetWindowAttributes(m_display, children[i], &attributes))
                continue;
            // A window manager may keep a window of its own there, out of sight.
            const bool inSight = attributes.x + attributes.width > 0 && attributes.y + attributes.height > 0;
            if (attributes.map_state == IsViewable && attributes.override_redirect && inSight)
                popups.push_back(children[i]);
        }
        XFree(children);
    }
    return popups;
}

Rect XSession::geometry(Window window) const
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

Rect XSession::frameGeometry(Window window) const
{
    return geometry(topLevelAncestor(window));
}

Window XSession::topLevelAncestor(Window window) const
{
    const Window rootWindow = DefaultRootWindow(m_display);
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
            return window;
        if (children)
            XFree(children);
        if (parent == rootWindow || parent == 0)
            return window;
        window = parent;
    }
}

void XSession::raise(Window window)
{
    XRaiseWindow(m_display, topLevelAncestor(window));
    sync();
}

ScreenImage XSession::grab(Rect area) const
{
    // What lies off the screen reads as black, as a covered window does.
    ScreenImage image(area.width, area.height);
    const int left = std::max(area.x, m_screen.x);
    const int top = std::max(area.y, m_screen.y);
    const int right = std::min(area.x + area.width, m_screen.x + m_screen.width);
    const int bottom = std::min(area.y + area.height, m_screen.y + m_screen.height);
    if (left >= right || top >= bottom)
        return image;
    XImage* pixels = XGetImage(m_display, DefaultRootWindow(m_display), left, top, unsigned(right - left),
                               unsigned(bottom - top), AllPlanes, ZPixmap);
    if (!pixels)
        throw std::runtime_error("the screen cannot be read back");
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const unsigned long pixel = XGetPixel(pixels, x - left, y - top); // 24-bit TrueColor: 0xRRGGBB
            image.set(x - area.x, y - area.y, {int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff), int(pixel & 0xff)});
        }
    XDestroyImage(pixels);
    return image;
}

bool XSession::waitUntilDrawn(Window window)
{
    const auto uniform = [](const ScreenImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.at(x, y) != image.at(0, 0))
                    return false;
        return true;
    };
    const auto same = [](const ScreenImage& one, const ScreenImage& other) {
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                if (one.at(x, y) != other.at(x, y))
                    return false;
        return true;
    };
    raise(window);
    std::optional<ScreenImage> last;
    return waitUntil([&] {
        const Rect area = geometry(window);
        ScreenImage now = grab(area);
        const bool settled =
            last && last->width() == now.width() && last->height() == now.height() && !uniform(now) && same(*last, now);
        last = std::move(now);
        return settled;
    });
}

void XSession::key(int code, bool down, unsigned delayMs)
{
    XTestFakeKeyEvent(m_display, unsigned(code), down, delayMs);
    XFlush(m_display);
}

void XSession::tap(int code)
{
    key(code, true, 1);
    key(code, false);
}

void XSession::tapAtATypistsPace(std::initializer_list<int> codes)
{
    for (int code : codes) {
        key(code, true);
        sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        key(code, false);
        sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::string nameOf(Desktop desktop)
{
    switch (desktop) {
    case Desktop::Bare: return "NoWindowManager";
    case Desktop::Openbox: return "Openbox";
    case Desktop::Twm: return "Twm";
    case Desktop::Weston: return "Weston";
    case Desktop::WestonXWayland: return "WestonXWayland";
    case Desktop::Mutter: return "Mutter";
    }
    return "unknown";
}

void XSession::click(int x, int y)
{
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    sync();
}

void XSession::movePointer(int x, int y)
{
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    sync();
}

void XSession::sync() const
{
    XSync(m_display, False);
}

std::vector<unsigned long> XSession::property(Window window, std::string_view name) const
{
    const Atom atom = XInternAtom(m_display, std::string(name).c_str(), False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(m_display, window, atom, 0, 1 << 20, False, AnyPropertyType, &type, &format, &count,
                           &remaining, &data)
            == Success
        && data && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data); // Xlib hands 32-bit items as longs
        items.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return items;
}

std::string XSession::atomName(unsigned long atom) const
{
    char* name = XGetAtomName(m_display, Atom(atom));
    std::string text = name ? name : "";
    if (name)
        XFree(name);
    return text;
}

void XSession::requestClose(Window window)
{
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &message);
    sync();
}

void XSession::enableAutoRepeat(unsigned delayMs, unsigned intervalMs)
{
    XKeyboardControl control{};
    control.auto_repeat_mode = AutoRepeatModeOn;
    XChangeKeyboardControl(m_display, KBAutoRepeatMode, &control);
    XkbSetAutoRepeatRate(m_display, XkbUseCoreKbd, delayMs, intervalMs);
    sync();
}

int XSession::countKeyPresses(Window window, int code, std::chrono::milliseconds duration)
{
    // Key events go to every client that selects them on the focus window, the game and us alike.
    XSelectInput(m_display, window, KeyPressMask);
    sync();
    int presses = 0;
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        while (XPending(m_display)) {
            XEvent event{};
            XNextEvent(m_display, &event);
            if (event.type == KeyPress && int(event.xkey.keycode) == code)
                ++presses;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XSelectInput(m_display, window, NoEventMask);
    sync();
    return presses;
}

} // namespace program_test

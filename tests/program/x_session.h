// One private X server per test, with the game running on it: windows found by title,
// keys and mouse sent through XTest, the screen read back pixel by pixel.
#pragma once

#include "child_process.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct _XDisplay;

namespace program_test {

using WindowId = unsigned long; // an X window id

// How long to wait for something that must come; only a hang makes it run out.
inline constexpr std::chrono::milliseconds hangGuard{15000};

// Polls `condition` until it holds or the hang guard runs out; says which came first.
template <class Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds guard = hangGuard)
{
    const auto deadline = std::chrono::steady_clock::now() + guard;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

// Pixels read back from the screen; (0, 0) is the top-left corner of the area read.
class ScreenImage {
public:
    ScreenImage(int width, int height) : m_width(width), m_height(height), m_pixels(std::size_t(width * height)) {}
    int width() const { return m_width; }
    int height() const { return m_height; }
    Rgb at(int x, int y) const { return m_pixels[std::size_t(y * m_width + x)]; }
    void set(int x, int y, Rgb colour) { m_pixels[std::size_t(y * m_width + x)] = colour; }
    ScreenImage crop(Rect area) const;

private:
    int m_width;
    int m_height;
    std::vector<Rgb> m_pixels;
};

// X key codes of a PC keyboard, the same under every layout.
namespace keycode {
inline constexpr int escape = 9;
inline constexpr int q = 24;         // bears Q on a US keyboard, A on a French or Belgian one
inline constexpr int cyrillicK = 27; // bears R and, in the Russian layout, К
inline constexpr int control = 37;
inline constexpr int a = 38;         // bears A and Ф
inline constexpr int cyrillicA = 41; // bears F and А
inline constexpr int k = 45;         // bears K and Л
inline constexpr int shift = 50;
inline constexpr int v = 55; // bears V on a US keyboard, K under Dvorak
inline constexpr int space = 65;
inline constexpr int capsLock = 66;
inline constexpr int enter = 36;
inline constexpr int alt = 64;
inline constexpr int f10 = 76;
inline constexpr int f12 = 96;
inline constexpr int right = 114;
inline constexpr int down = 116;
} // namespace keycode

// An Xvfb on a display it picks itself, with `extraArguments` on its command line.
struct XServer {
    std::unique_ptr<ChildProcess> process;
    std::string displayName; // ":N"
};
XServer startXvfb(Rect screen, const std::vector<std::string>& extraArguments = {});

// What runs on the X server besides the game.
enum class Desktop {
    Bare,           // nothing: the game places and focuses its windows itself
    Openbox,        // a window manager of today's desktops (EWMH)
    Twm,            // an old manager that knows nothing of EWMH; its focus follows the pointer
    Weston,         // a Wayland compositor in a window of its own; the game is its native client
    WestonXWayland, // the same compositor; the game an X client of its own X server (XWayland)
    Mutter,         // GNOME's compositor in a window of its own; the game is its native client
};

// A desktop's name in a test's name: "NoWindowManager", "Openbox", "Weston", ...
std::string nameOf(Desktop desktop);

// Whether the game runs inside a compositor's window rather than on the test's X server.
inline bool underCompositor(Desktop desktop)
{
    return desktop == Desktop::Weston || desktop == Desktop::WestonXWayland || desktop == Desktop::Mutter;
}

// A folder of the session's own under /tmp, removed with all it holds when the session
// goes, also when it fails to start.
class PrivateFolder {
public:
    PrivateFolder();
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// An X display number from `from` on on which no server listens, on disk or in the abstract
// namespace.
int unusedDisplayNumber(int from = 900);

// The desktop asked for cannot run on this machine; the test is skipped, not passed.
struct DesktopUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class XSession {
public:
    struct Options {
        Desktop desktop = Desktop::Bare;
        std::string keyboardLayouts = {};  // e.g. "us,ru"; empty keeps the server's own
        std::string keyboardVariants = {}; // one per layout, e.g. "dvorak,"; empty for their own
        int lockedGroup = 0;               // the layout group locked before the game starts
        Rect screen{0, 0, 1024, 768};
        std::string scaleFactor = {};                       // QT_SCALE_FACTOR for the game; empty for none
        std::vector<std::string> game = {};                 // the game's command; empty: the Linux game
        std::vector<std::string> gameEnvironment = {};      // NAME=value pairs for the game alone
        std::vector<std::string> unsetGameEnvironment = {}; // and variables it starts without
        // Called with the X server's display once the desktop is up and before the game starts:
        // where what a desktop runs before any program (a screen reader) is started.
        std::function<void(const std::string& display)> beforeTheGame = {};
        bool startsGame = true; // false: the server and the desktop only; the test starts the game
    };

    // Starts Xvfb on a free display, then the desktop, then the game, and waits until the
    // game's race window is on the screen. Throws DesktopUnavailable if Weston cannot start.
    explicit XSession(const Options& options);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    ChildProcess& game() { return *m_game; } // the game this session started
    ChildProcess& server() { return *m_server; }
    const std::string& displayName() const { return m_displayName; }
    Desktop desktop() const { return m_desktop; }
    Rect screen() const { return m_screen; }

    // Windows of the game by title (the client window, not a window manager's frame).
    std::vector<WindowId> windowsTitled(std::string_view title) const;
    std::optional<WindowId> viewableWindowTitled(std::string_view title) const;
    std::optional<WindowId> waitForViewable(std::string_view title) const;
    bool isViewable(WindowId window) const;
    // Whether key events go to this window now, and waiting until they do.
    bool hasKeyboardFocus(WindowId window) const;
    bool waitForKeyboardFocus(WindowId window) const;
    std::string title(WindowId window) const;
    // Override-redirect windows on the screen: the game's drop-down menus.
    std::vector<WindowId> viewablePopups() const;
    // Where a window's own area lies on the screen, and with its window manager frame.
    Rect geometry(WindowId window) const;
    Rect frameGeometry(WindowId window) const;
    void raise(WindowId window);
    // A property of 32-bit items (CARDINAL, ATOM, WINDOW, hints) as the window holds it.
    std::vector<unsigned long> property(WindowId window, std::string_view name) const;
    std::string atomName(unsigned long atom) const;
    // The compositor's own window on the X server, under Weston.
    WindowId compositorWindow() const { return m_compositorWindow; }

    ScreenImage grab(Rect area) const;
    // A window shows nothing (black) until the game has drawn it; wait until it has, and
    // the picture has stopped changing.
    bool waitUntilDrawn(WindowId window);

    // A key event as fast as the server takes it, `delayMs` after the one before.
    void key(int code, bool down, unsigned delayMs = 0);
    // Press and release. The press comes a millisecond after whatever went before: the
    // toolkit takes a press stamped with the very millisecond of a release for auto-repeat,
    // and no finger is that quick.
    void tap(int code);
    // Keys at a typist's pace, each held 30 ms and the next 50 ms after: menus do not take a
    // tap of Alt shorter than a millisecond for one (measured under Weston).
    void tapAtATypistsPace(std::initializer_list<int> codes);
    void click(int x, int y);
    void movePointer(int x, int y);
    // Returns once the server has taken every event sent so far.
    void sync() const;
    // Ends the X server at once, as a crash does, once the test's own connection is closed.
    void killServer();
    // Asks the window to close, as a window manager's close button does.
    void requestClose(WindowId window);
    // Switches the server's auto-repeat on: first repeat after `delayMs`, then every `intervalMs`.
    void enableAutoRepeat(unsigned delayMs, unsigned intervalMs);
    // Gives the keyboard other layouts (setxkbmap) and locks one of their groups.
    void setKeyboardLayouts(const std::string& layouts, const std::string& variants, int lockedGroup);
    // Locks one of the keyboard's groups, as a player's layout switch does; under Weston the
    // compositor follows the server's group.
    void lockGroup(int group);
    // The group the keyboard has locked, and the symbol a key gives in a group.
    int lockedGroup() const;
    unsigned long keySymbol(int code, int group) const;
    // Counts the key presses the server sends `window` until `duration` is over.
    int countKeyPresses(WindowId window, int code, std::chrono::milliseconds duration);

private:
    void startServer();
    void startWindowManager(Desktop desktop);
    void startWeston(bool withXWayland);
    void startMutter();
    // Waits for the compositor's window on this server and its Wayland socket; throws
    // DesktopUnavailable saying `what` did not start.
    void waitForCompositor(std::string_view title, const std::string& what,
                           const std::function<bool()>& alsoReady = {});
    std::vector<std::string> gameEnvironment(const Options& options) const;
    WindowId topLevelAncestor(WindowId window) const;

    Desktop m_desktop;
    Rect m_screen;
    PrivateFolder m_folder; // the window manager's settings, Weston's runtime folder
    std::unique_ptr<ChildProcess> m_server;
    std::string m_displayName;
    std::string m_compositorDisplayName; // XWayland's display, under Weston with XWayland
    WindowId m_compositorWindow = 0;
    _XDisplay* m_display = nullptr;
    std::unique_ptr<ChildProcess> m_sessionBus; // mutter's own session bus
    std::unique_ptr<ChildProcess> m_windowManager;
    std::unique_ptr<ChildProcess> m_game;
};

} // namespace program_test

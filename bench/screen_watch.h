// The outside probe's view of the X server: every change of the screen's pixels (XDamage on the
// root window), the top-level windows that are mapped, and key events sent as a keyboard's (XTest).
#pragma once

#include <X11/Xlib.h>

namespace bench {

class ScreenWatch {
public:
    // Connects to $DISPLAY and starts watching; throws std::runtime_error if the server
    // lacks XDamage or XTest.
    ScreenWatch();
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    // Waits until the screen's pixels have not changed for `quietTime` ns.
    void waitForQuiet(long long quietTime);
    // Waits until the screen's pixels change, once a window has mapped, or until `deadline`
    // (CLOCK_MONOTONIC, ns); returns the moment the change was reported, or -1 at the deadline.
    long long waitForDamage(long long deadline);
    // The top-level window mapped most recently since the watch began, or None.
    Window lastMappedWindow() const { return m_lastMapped; }
    // Gives `window` the keyboard and puts the pointer over it, as a player's click would.
    void focus(Window window);
    // The key code of a letter's key, e.g. 'a'.
    unsigned keycodeOf(char letter) const;
    // A press or a release of `keycode`, as a keyboard sends it; queued until flush().
    void sendKey(unsigned keycode, bool press);
    void flush();

private:
    void readEvents(long long stamp);

    Display* m_display = nullptr;
    int m_damageEventBase = 0;
    unsigned long m_damage = 0;
    Window m_lastMapped = 0;
    long long m_damagedAt = -1; // when the last unconsumed change after a map was reported, ns
    long long m_changedAt = -1; // when any change was last reported, ns
};

} // namespace bench

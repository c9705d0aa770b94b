// The outside probe's X connection: damage on the root window, the map of top-level windows, XTest.
#include "screen_watch.h"

#include "monotonic_clock.h"

#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <stdexcept>
#include <utility>

#include <poll.h>

namespace bench {

ScreenWatch::ScreenWatch()
{
    m_display = XOpenDisplay(nullptr);
    int errorBase = 0, major = 0, minor = 0, testEventBase = 0;
    if (!m_display || !XDamageQueryExtension(m_display, &m_damageEventBase, &errorBase)
        || !XTestQueryExtension(m_display, &testEventBase, &errorBase, &major, &minor)) {
        throw std::runtime_error("no X display with XDamage and XTest");
    }
    const Window root = DefaultRootWindow(m_display);
    // On the root window a damage object sees every drawing on the screen, in any window.
    m_damage = XDamageCreate(m_display, root, XDamageReportNonEmpty);
    XSelectInput(m_display, root, SubstructureNotifyMask);
    XSync(m_display, False);
}

ScreenWatch::~ScreenWatch()
{
    XDamageDestroy(m_display, m_damage);
    XCloseDisplay(m_display);
}

void ScreenWatch::readEvents(long long stamp)
{
    while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == m_damageEventBase + XDamageNotify) {
            // Rearm: with ReportNonEmpty the next change is reported only once the region is empty.
            XDamageSubtract(m_display, m_damage, 0, 0);
            m_changedAt = stamp;
            // What changes before a window maps is not the program's frame: the server
            // repainting the root after the last program's window went.
            if (m_lastMapped)
                m_damagedAt = stamp;
        } else if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(m_display)
                   && !event.xmap.override_redirect) {
            m_lastMapped = event.xmap.window;
        }
    }
}

void ScreenWatch::waitForQuiet(long long quietTime)
{
    for (long long since = monotonicNanoseconds(); monotonicNanoseconds() - since < quietTime;) {
        pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
        poll(&connection, 1, 1);
        const long long lastChange = m_changedAt;
        readEvents(monotonicNanoseconds());
        if (m_changedAt != lastChange)
            since = m_changedAt;
    }
    m_damagedAt = -1;
}

long long ScreenWatch::waitForDamage(long long deadline)
{
    for (;;) {
        readEvents(monotonicNanoseconds());
        if (m_damagedAt >= 0)
            return std::exchange(m_damagedAt, -1);
        const long long left = deadline - monotonicNanoseconds();
        if (left <= 0)
            return -1;
        pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
        if (poll(&connection, 1, int(left / 1'000'000) + 1) > 0)
            readEvents(monotonicNanoseconds());
    }
}

void ScreenWatch::focus(Window window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, window, &attributes);
    XWarpPointer(m_display, 0, window, 0, 0, 0, 0, attributes.width / 2, attributes.height / 2);
    XSetInputFocus(m_display, window, RevertToPointerRoot, CurrentTime);
    XSync(m_display, False);
}

unsigned ScreenWatch::keycodeOf(char letter) const
{
    const char name[] = {letter, '\0'};
    return XKeysymToKeycode(m_display, XStringToKeysym(name));
}

void ScreenWatch::sendKey(unsigned keycode, bool press)
{
    XTestFakeKeyEvent(m_display, keycode, press, CurrentTime);
}

void ScreenWatch::flush()
{
    XFlush(m_display);
}

} // namespace bench

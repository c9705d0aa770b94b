// The application object made, with the session bus and fontconfig made ready beside it.
#include "form/qt/desktop/desktop_start.h"

#include "form/qt/desktop/environment_override.h"
#include "form/qt/desktop/session_bus.h"

#include <QApplication>

#include <fontconfig/fontconfig.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <thread>

namespace form_qt {
namespace {

// libwayland takes the descriptor named in WAYLAND_SOCKET as its connection to the compositor
// without looking at it, and Qt's Wayland platform then ends the whole process when its first
// request fails on it, where the next platform on Qt's list (X11) would have served. A
// descriptor that is not a socket cannot be that connection, so it is not offered; libwayland
// itself takes the variable away as soon as it uses it.
void withdrawAWaylandSocketThatIsNone()
{
    const char* named = std::getenv("WAYLAND_SOCKET");
    if (!named || !*named)
        return;
    char* end = nullptr;
    errno = 0;
    const long descriptor = std::strtol(named, &end, 10);
    struct stat status {};
    if (errno == 0 && *end == '\0' && descriptor >= 0 && descriptor <= INT_MAX && fstat(int(descriptor), &status) == 0
        && !S_ISSOCK(status.st_mode))
        unsetenv("WAYLAND_SOCKET");
}

} // namespace

DesktopStart::DesktopStart(int& argc, char** argv)
{
    // The environment is changed only here, before any thread that reads it starts.
    withdrawAWaylandSocketThatIsNone();
    // The game has no text input, so it needs no input method; Qt takes that only from the
    // environment, once, while the platform starts. A player's own choice of one still stands.
    std::optional<EnvironmentOverride> noInputMethod;
    if (!std::getenv("QT_IM_MODULE"))
        noInputMethod.emplace("QT_IM_MODULE", "none");
    m_sessionBus = std::make_unique<SessionBus>();
    // Fontconfig reads its configuration and cache while Qt connects to the display: only where
    // another processor can take that work (on one, the thread only adds its own cost to the
    // same work), and not where the process has hardly a descriptor to spare, which the thread
    // would take from Qt's start (fontconfig then tells of its own failure on standard error).
    std::thread fontconfig;
    if (cpu_set_t processors; sched_getaffinity(0, sizeof processors, &processors) == 0 && CPU_COUNT(&processors) > 1)
        if (rlimit descriptors{}; getrlimit(RLIMIT_NOFILE, &descriptors) != 0 || descriptors.rlim_cur >= 64)
            fontconfig = std::thread([] { FcInit(); });
    m_application = std::make_unique<QApplication>(argc, argv);
    m_watch.platformStarted();
    if (fontconfig.joinable())
        fontconfig.join();
    noInputMethod.reset();
    m_sessionBus->letQtConnect();
}

DesktopStart::~DesktopStart()
{
    // The bus's thread may still be joining Qt to the bus, which needs the application object.
    m_sessionBus.reset();
    // Qt 6.4's Wayland platform can hang in its own teardown: a read that the main thread
    // prepared for Qt's event thread is neither read nor cancelled when that thread quits, so
    // Qt's frame-event thread waits for it in wl_display_read_events for ever, and the
    // platform's destructor waits for that thread. The game's windows and everything of its own
    // are gone by now; the application object is left standing, still reachable, until the
    // process ends, so that Qt's Wayland platform is never torn down.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        static QApplication* const standingUntilTheEnd = m_application.release();
        static_cast<void>(standingUntilTheEnd);
    }
}

void DesktopStart::beforeFirstWindow()
{
    m_sessionBus->settle();
}

} // namespace form_qt

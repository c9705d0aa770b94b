// Fontconfig and the session bus made ready on helper threads while start-up goes on.
#include "form/qt/desktop/startup_helpers.h"

#include "form/qt/desktop/session_bus.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef GRAVLAN_STARTUP_HELPERS
#include <QDBusConnection>
#include <fontconfig/fontconfig.h>
#endif

namespace form_qt {

#ifdef GRAVLAN_STARTUP_HELPERS
StartupHelpers::StartupHelpers() : m_fontconfig([] { FcInit(); }) {}

void StartupHelpers::connectSessionBus()
{
    m_sessionBus = std::thread([] { QDBusConnection::sessionBus(); });
}
#else
StartupHelpers::StartupHelpers() = default;

void StartupHelpers::connectSessionBus() {}
#endif

StartupHelpers::~StartupHelpers()
{
    join();
}

void StartupHelpers::join()
{
    for (std::thread* helper : {&m_fontconfig, &m_sessionBus})
        if (helper->joinable())
            helper->join();
}

void prepareEnvironment()
{
#ifdef Q_OS_LINUX
    // The game has no text input, so no input method needs to be loaded for it; a player's
    // own choice of one, if set, still stands.
    if (!qEnvironmentVariableIsSet("QT_IM_MODULE"))
        qputenv("QT_IM_MODULE", "none");
#endif
#ifdef __GLIBC__
    // glibc gives each thread that allocates an arena of its own, and a block freed in one is
    // never reused by another. The threads beside the main one (the helpers above, Qt's X event
    // reader and its bus thread) allocate little once start-up is over, so they share one:
    // 50 KiB less of the game's memory stays written. A player's own setting stands.
    if (!qEnvironmentVariableIsSet("MALLOC_ARENA_MAX") && !qgetenv("GLIBC_TUNABLES").contains("arena_max"))
        mallopt(M_ARENA_MAX, 2);
#endif
    sayWhereNoSessionBusIs();
}

} // namespace form_qt

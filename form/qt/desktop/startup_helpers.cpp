// Fontconfig and the session bus made ready on helper threads while start-up goes on.
#include "form/qt/desktop/startup_helpers.h"

#include "form/qt/desktop/session_bus.h"

#include <QtGlobal>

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
    sayWhereNoSessionBusIs();
}

} // namespace form_qt

// Asking the X server and the Wayland compositor, in Qt's own order, whether one answers.
#include "form/qt/desktop/display_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>

#include <cstdlib>

#ifdef GRAVLAN_HAVE_X11
#include <xcb/xcb.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace form_qt {
namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool isSet(const char* name)
{
    return std::getenv(name) != nullptr;
}

// The platforms Qt 6.4 tries, in order, as it picks them in QGuiApplication: QT_QPA_PLATFORM
// if it is not empty, else X11 where DISPLAY is set and Wayland before it where
// WAYLAND_DISPLAY is set or the session is a Wayland one, else its own default, X11.
QStringList platformsToTry()
{
    const QString named = QString::fromLocal8Bit(environment("QT_QPA_PLATFORM"));
    if (!named.isEmpty())
        return named.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList order;
    if (isSet("WAYLAND_DISPLAY") || environment("XDG_SESSION_TYPE") == "wayland")
        order << QStringLiteral("wayland");
    order << QStringLiteral("xcb");
    return order;
}

// The keys of every platform plugin Qt can find, read from the plugins' metadata without
// loading them; Qt compares the keys without regard to case.
QStringList installedPlatforms()
{
    QStringList folders;
    if (const QString own = QString::fromLocal8Bit(environment("QT_QPA_PLATFORM_PLUGIN_PATH")); !own.isEmpty())
        folders << own;
    for (const QString& path : QCoreApplication::libraryPaths())
        folders << path + QStringLiteral("/platforms");
    QStringList keys;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QJsonObject metaData = QPluginLoader(dir.filePath(file)).metaData();
            for (const QJsonValue key : metaData.value(QStringLiteral("MetaData"))[QStringLiteral("Keys")].toArray())
                keys << key.toString().toLower();
        }
    }
    return keys;
}

#ifdef GRAVLAN_HAVE_X11
std::optional<std::string> xProblem()
{
    const std::string display = environment("DISPLAY");
    if (display.empty()) {
        return isSet("WAYLAND_DISPLAY") ? "no display to show the game on (DISPLAY is not set)"
                                        : "no display to show the game on (DISPLAY and WAYLAND_DISPLAY are not set)";
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool connected = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (connected)
        return std::nullopt;
    return "cannot connect to the display \"" + display + "\"";
}

// Whether the compositor's socket takes a connection, found as the Wayland client library
// finds it: WAYLAND_DISPLAY, or "wayland-0", under XDG_RUNTIME_DIR unless it is an absolute path.
// Asked with a plain socket, so that the library itself need not be linked, nor loaded on X11.
bool compositorAnswers(const std::string& socketName)
{
    const std::string runtimeDirectory = environment("XDG_RUNTIME_DIR");
    const bool absolute = socketName.starts_with('/');
    if (!absolute && !runtimeDirectory.starts_with('/'))
        return false;
    const std::string path = absolute ? socketName : runtimeDirectory + "/" + socketName;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    path.copy(address.sun_path, path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socket);
    return connected;
}

std::optional<std::string> waylandProblem()
{
    // A connection handed down by whoever started the game is Qt's to take; it is not used up
    // here, only seen to be open.
    if (isSet("WAYLAND_SOCKET")) {
        char* end = nullptr;
        const long descriptor = std::strtol(std::getenv("WAYLAND_SOCKET"), &end, 10);
        if (*end == '\0' && descriptor >= 0 && fcntl(int(descriptor), F_GETFD) != -1)
            return std::nullopt;
        return "cannot connect to the Wayland display (WAYLAND_SOCKET is not an open connection)";
    }
    const std::string socket = isSet("WAYLAND_DISPLAY") ? environment("WAYLAND_DISPLAY") : "wayland-0";
    if (compositorAnswers(socket))
        return std::nullopt;
    if (!isSet("XDG_RUNTIME_DIR"))
        return "cannot connect to the Wayland display \"" + socket + "\" (XDG_RUNTIME_DIR is not set)";
    return "cannot connect to the Wayland display \"" + socket + "\"";
}
#endif

// What keeps one platform from starting, or nothing. A platform name may carry options
// after a colon ("xcb:option=value"); platforms that need no server (offscreen, minimal,
// a frame buffer) start wherever their plugin is installed.
std::optional<std::string> platformProblem(const QString& platform)
{
    const QString name = platform.section(QLatin1Char(':'), 0, 0).toLower();
    // The X11 platform comes with Qt's own GUI library on Linux; only the others are looked
    // for among the plugins, which spares the usual start half a millisecond.
    if (name != QLatin1String("xcb") && !installedPlatforms().contains(name))
        return "no display platform \"" + platform.toStdString() + "\" in this Qt (QT_QPA_PLATFORM)";
#ifdef GRAVLAN_HAVE_X11
    if (name == QLatin1String("xcb"))
        return xProblem();
    if (name.startsWith(QLatin1String("wayland")))
        return waylandProblem();
#endif
    return std::nullopt;
}

} // namespace

std::optional<std::string> displayProblem()
{
    const QStringList platforms = platformsToTry();
    if (platforms.isEmpty())
        return "no display platform in QT_QPA_PLATFORM";
    std::string problems;
    for (const QString& platform : platforms) {
        const std::optional<std::string> problem = platformProblem(platform);
        if (!problem)
            return std::nullopt;
        problems += (problems.empty() ? "" : "; ") + *problem;
    }
    // Neither kind of display named at all: one reason covers every platform tried.
    if (environment("QT_QPA_PLATFORM").empty() && environment("DISPLAY").empty()
        && environment("WAYLAND_DISPLAY").empty())
        return "no display to show the game on (DISPLAY and WAYLAND_DISPLAY are not set)";
    return problems;
}

} // namespace form_qt

// The session bus address set where the desktop has none, so that libdbus autolaunches nothing.
#include "form/qt/desktop/session_bus.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#ifdef GRAVLAN_HAVE_X11
#include <xcb/xcb.h>

#include <memory>
#endif

namespace form_qt {
namespace {

// libdbus's own place for the user's bus, used when DBUS_SESSION_BUS_ADDRESS is unset: a
// socket owned by the user in the runtime folder (/run/user/UID under systemd or elogind).
std::string userBusPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return std::string(runtime ? runtime : "/run/user/" + std::to_string(getuid())) + "/bus";
}

// A value in a D-Bus address: bytes other than these few are written as %XX.
std::string escapedAddressValue(const std::string& value)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string escaped;
    for (const unsigned char c : value) {
        if (std::isalnum(c) || std::strchr("-_/.\\*", c))
            escaped += char(c);
        else
            escaped += {'%', hex[c >> 4], hex[c & 15]};
    }
    return escaped;
}

bool userBusExists(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == getuid();
}

#ifdef GRAVLAN_HAVE_X11
std::string machineId()
{
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::string id;
        if (std::ifstream(file) >> id)
            return id;
    }
    return {};
}

// dbus-launch --autolaunch announces the bus it started on the X display, as the owner of
// the selection _DBUS_SESSION_BUS_SELECTION_<user>_<machine id>; libdbus's autolaunch then
// joins that bus and starts nothing.
bool autolaunchedBusOnDisplay()
{
    const passwd* user = getpwuid(getuid());
    const std::string machine = machineId();
    if (!std::getenv("DISPLAY") || !user || machine.empty())
        return false;
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(xcb_connect(nullptr, nullptr),
                                                                                    xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return false;
    const std::string selection = "_DBUS_SESSION_BUS_SELECTION_" + std::string(user->pw_name) + "_" + machine;
    // Only if the atom exists: a display where no bus was ever announced does not know it.
    const std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void*)> atom(
        xcb_intern_atom_reply(connection.get(),
                              xcb_intern_atom(connection.get(), 1, uint16_t(selection.size()), selection.c_str()),
                              nullptr),
        std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, void (*)(void*)> owner(
        xcb_get_selection_owner_reply(connection.get(), xcb_get_selection_owner(connection.get(), atom->atom), nullptr),
        std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}
#else
bool autolaunchedBusOnDisplay()
{
    return false;
}
#endif

} // namespace

void sayWhereNoSessionBusIs()
{
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const std::string userBus = userBusPath();
    if (userBusExists(userBus) || autolaunchedBusOnDisplay())
        return;
    // libdbus 1.14 knows no address that means "none" (it has no "disabled:" transport), so
    // it is given the one place it would have looked first, without the autolaunch it would
    // fall back to: the connection is refused there and nothing is started.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + escapedAddressValue(userBus)).c_str(), 0);
}

} // namespace form_qt

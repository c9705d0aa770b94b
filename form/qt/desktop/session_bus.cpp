// The session bus tried with libdbus on a thread of its own; Qt joins it only once it answered.
#include "form/qt/desktop/session_bus.h"

#include "form/qt/desktop/environment_override.h"

#include <QDBusConnection>
#include <QGuiApplication>

#include <dbus/dbus.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace form_qt {

struct SessionBus::Probe {
    enum class Stage {
        Trying,
        Answered, // Qt may join it
        NoAnswer, // every place was tried, none answered
        GivenUp,  // the first window came first
    };

    std::mutex mutex;
    std::condition_variable changed;
    Stage stage = Stage::Trying;
    bool qtMayConnect = false;
    int socket = -1; // the connection waiting for its answer, if one does
    bool looksOnDisplay = false;
    std::optional<std::string> announcedOnDisplay;
    std::optional<std::chrono::steady_clock::time_point> asked; // when the first try reached a socket
};

namespace {

using Probe = SessionBus::Probe;
using Stage = Probe::Stage;

// How long a bus that was asked may take to answer before the first window is built without it.
constexpr std::chrono::milliseconds answerTime{50};

// One place the bus may be, in libdbus's order.
struct Place {
    enum class Kind {
        AtOnce,   // a unix: address, a socket: tried at once
        Later,    // any other address, which may resolve a host name or start a program
        OnDisplay // the bus an autolaunch announced on the X display
    };
    Kind kind;
    std::string address; // for OnDisplay, found once the display is Qt's
};

// The user's own bus where libdbus looks for one when no address is given: a socket of the
// user's in the runtime folder.
std::optional<std::string> userBusAddress()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return std::nullopt;
    const std::string path = std::string(runtime) + "/bus";
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != getuid())
        return std::nullopt;
    char* escaped = dbus_address_escape_value(path.c_str());
    if (!escaped)
        return std::nullopt;
    std::string address = "unix:path=" + std::string(escaped);
    dbus_free(escaped);
    return address;
}

// The address of the bus that dbus-launch --autolaunch announced on the X display: the owner of
// the selection _DBUS_SESSION_BUS_SELECTION_<user>_<machine id> keeps it in its property
// _DBUS_SESSION_BUS_ADDRESS. Read here rather than by letting libdbus autolaunch, which starts
// a bus where none is announced.
std::optional<std::string> busAnnouncedOn(xcb_connection_t* connection)
{
    DBusError error;
    dbus_error_init(&error);
    char* machine = dbus_try_get_local_machine_id(&error);
    dbus_error_free(&error);
    if (!machine)
        return std::nullopt; // a system with no machine id has no such bus
    const std::string machineId = machine;
    dbus_free(machine);
    passwd entry{};
    passwd* user = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &user) != 0 || !user)
        return std::nullopt;
    const std::string selection = "_DBUS_SESSION_BUS_SELECTION_" + std::string(user->pw_name) + "_" + machineId;

    const auto atom = [connection](const std::string& name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.c_str()), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    };
    // Only atoms that exist: a display where no bus was ever announced does not know them.
    const xcb_atom_t selectionAtom = atom(selection);
    const xcb_atom_t addressAtom =
        selectionAtom != XCB_ATOM_NONE ? atom("_DBUS_SESSION_BUS_ADDRESS") : xcb_atom_t(XCB_ATOM_NONE);
    if (addressAtom == XCB_ATOM_NONE)
        return std::nullopt;
    std::optional<std::string> address;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selectionAtom), nullptr);
    if (owner && owner->owner != XCB_WINDOW_NONE) {
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, owner->owner, addressAtom, XCB_ATOM_STRING, 0, 1024),
            nullptr);
        if (property && property->format == 8 && xcb_get_property_value_length(property) > 0)
            address = std::string(static_cast<const char*>(xcb_get_property_value(property)),
                                  std::size_t(xcb_get_property_value_length(property)));
        std::free(property);
    }
    std::free(owner);
    return address;
}

// The same on Qt's own X connection, or where Qt runs on another platform, on one of the
// game's own to the display in DISPLAY, as dbus-launch would look.
std::optional<std::string> busAnnouncedOnDisplay()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection())
        return busAnnouncedOn(x11->connection());
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return std::nullopt;
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const std::optional<std::string> address =
        xcb_connection_has_error(connection) ? std::nullopt : busAnnouncedOn(connection);
    xcb_disconnect(connection);
    return address;
}

// Where libdbus would look for the session bus, but for a bus of the game's own: an empty
// address counts as none, as libdbus counts it too, and where libdbus would autolaunch, only a
// bus that an earlier autolaunch announced on the X display is taken (looked up once the
// display is Qt's).
std::vector<Place> placesOfTheBus()
{
    const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!named || !*named) {
        if (const auto userBus = userBusAddress())
            return {{Place::Kind::AtOnce, *userBus}};
        return {{Place::Kind::OnDisplay, {}}};
    }
    // An address lists the places to try in turn, separated by semicolons, which a value of
    // one of them can hold only escaped.
    std::vector<Place> places;
    const std::string addresses = named;
    for (std::size_t start = 0; start < addresses.size();) {
        const std::size_t end = std::min(addresses.find(';', start), addresses.size());
        const std::string address = addresses.substr(start, end - start);
        start = end + 1;
        if (address.starts_with("autolaunch:"))
            places.push_back({Place::Kind::OnDisplay, {}});
        else if (!address.empty())
            places.push_back({address.starts_with("unix:") ? Place::Kind::AtOnce : Place::Kind::Later, address});
    }
    return places;
}

// Whether the bus at `address` answers: connected, authenticated and given a name. A wait for
// its answer can be cut short by shutting the connection's socket.
bool answers(Probe& probe, const std::string& address)
{
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
    if (!connection) {
        dbus_error_free(&error);
        return false;
    }
    int socket = -1;
    dbus_connection_get_socket(connection, &socket);
    bool givenUp = false;
    {
        const std::lock_guard lock(probe.mutex);
        givenUp = probe.stage == Stage::GivenUp;
        probe.socket = socket;
        if (!probe.asked)
            probe.asked = std::chrono::steady_clock::now();
    }
    const bool answered = !givenUp && dbus_bus_register(connection, &error);
    {
        const std::lock_guard lock(probe.mutex);
        probe.socket = -1;
    }
    dbus_error_free(&error);
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    return answered;
}

// Waits until the environment is the player's again; false if the try was given up meanwhile.
bool waitForTheEnvironment(Probe& probe)
{
    std::unique_lock lock(probe.mutex);
    probe.changed.wait(lock, [&probe] { return probe.qtMayConnect || probe.stage == Stage::GivenUp; });
    return probe.stage != Stage::GivenUp;
}

void tryTheBus(Probe& probe, const std::vector<Place>& places)
{
    bool answered = false;
    for (const Place& place : places) {
        if (place.kind != Place::Kind::AtOnce && !waitForTheEnvironment(probe))
            return;
        std::optional<std::string> address = place.address;
        if (place.kind == Place::Kind::OnDisplay) {
            const std::lock_guard lock(probe.mutex);
            address = probe.announcedOnDisplay;
        }
        if (address && (answered = answers(probe, *address)))
            break;
    }
    {
        const std::lock_guard lock(probe.mutex);
        if (probe.stage == Stage::GivenUp)
            return;
        probe.stage = answered ? Stage::Answered : Stage::NoAnswer;
    }
    probe.changed.notify_all();
    // Qt's own connection, made here while start-up goes on, so that the first window finds it.
    if (answered && waitForTheEnvironment(probe))
        QDBusConnection::sessionBus();
}

} // namespace

SessionBus::SessionBus() : m_probe(std::make_shared<Probe>())
{
    std::vector<Place> places = placesOfTheBus();
    m_probe->looksOnDisplay = std::any_of(places.begin(), places.end(),
                                          [](const Place& place) { return place.kind == Place::Kind::OnDisplay; });
    m_thread = std::thread(tryTheBus, std::ref(*m_probe), std::move(places));
}

SessionBus::~SessionBus()
{
    {
        const std::lock_guard lock(m_probe->mutex);
        if (m_probe->stage == Stage::Trying) {
            m_probe->stage = Stage::GivenUp;
            if (m_probe->socket >= 0)
                shutdown(m_probe->socket, SHUT_RDWR);
        }
    }
    m_probe->changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void SessionBus::letQtConnect()
{
    // Looked up on the main thread, on Qt's own X connection where it has one: a display that
    // refuses the login is then Qt's to tell about (libxcb prints its reason once), and the
    // answer comes before the first window.
    const std::optional<std::string> announced = m_probe->looksOnDisplay ? busAnnouncedOnDisplay() : std::nullopt;
    {
        const std::lock_guard lock(m_probe->mutex);
        m_probe->qtMayConnect = true;
        m_probe->announcedOnDisplay = announced;
    }
    m_probe->changed.notify_all();
}

void SessionBus::settle()
{
    {
        // A bus gets a moment to answer from when it was asked: a working one answers within a
        // millisecond or so, a busy machine may keep it a few dozen; the first window waits no
        // longer than that for one that never will.
        std::unique_lock lock(m_probe->mutex);
        const auto deadline = m_probe->asked.value_or(std::chrono::steady_clock::now()) + answerTime;
        m_probe->changed.wait_until(lock, deadline, [this] { return m_probe->stage != Stage::Trying; });
        if (m_probe->stage == Stage::Answered)
            return; // Qt joins it on the probe's thread, if it has not yet
        if (m_probe->stage == Stage::Trying) {
            m_probe->stage = Stage::GivenUp;
            if (m_probe->socket >= 0)
                shutdown(m_probe->socket, SHUT_RDWR);
        }
    }
    m_probe->changed.notify_all();
    m_thread.join();
    // Qt takes the session bus's address only from libdbus, which takes it only from the
    // environment: for Qt's one connection it is an address libdbus cannot even parse, which
    // fails at once, with no socket and no autolaunch. No other thread reads the environment
    // now, and the player's own value is back as soon as Qt has its answer.
    const EnvironmentOverride none("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QDBusConnection::sessionBus();
}

} // namespace form_qt

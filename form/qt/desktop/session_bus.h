// The session bus tried on a thread of its own before Qt may use it, so that a bus that never
// answers cannot hold the game's window back.
#pragma once

#include <memory>
#include <thread>

namespace form_qt {

// Qt connects to the session bus the first time anyone asks for it, on the asking thread and
// with no time limit, and it connects every bus on one thread of its own: its accessibility
// bridge asks on the main thread while the first window is built, so a bus that takes the
// connection and never answers would hold that window, and every later connection of Qt's, back
// for ever. So the game first tries the bus with libdbus itself, on a thread of its own, and
// lets Qt near it only once it has answered; Qt then connects on that thread too, while start-up
// goes on. A bus that has not answered by the time the first window is built, and within 50 ms
// of being asked, is not used for this run: accessibility and everything else that asks for the
// bus stay off, and the window shows at its usual time or, where the bus was asked late in the
// start, at most those 50 ms later (a working bus answers within a millisecond or so).
//
// The bus is the one libdbus finds: DBUS_SESSION_BUS_ADDRESS, or where that is unset or empty,
// the user's bus at $XDG_RUNTIME_DIR/bus, else a bus that an earlier autolaunch announced on the
// X display. The game never autolaunches a bus of its own (dbus-launch and dbus-daemon would
// outlive it), also where the address asks for "autolaunch:".
class SessionBus {
public:
    // Before the application object, and before any other thread that reads the environment:
    // reads where the bus is and starts trying it.
    SessionBus();
    // A try still waiting for its answer is given up.
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // The platform has started and the environment is as the player set it again, and stays
    // so: a bus announced on the X display is looked up, an address that reads the environment
    // (one that resolves a host name or starts a program) may now be tried, and Qt may join a
    // bus that has answered.
    void letQtConnect();
    // Before the first window is built: a bus that has not answered yet, and has had its 50 ms,
    // is given up, and Qt's session bus is settled as none, so that nothing of Qt's waits for it
    // later.
    void settle();

    struct Probe;

private:
    std::shared_ptr<Probe> m_probe;
    std::thread m_thread;
};

} // namespace form_qt

// What the libraries under the toolkit are told about the desktop's session bus.
#pragma once

namespace form_qt {

// Where the desktop has no session bus, tells libdbus so before the toolkit first asks for
// one (Qt's accessibility bridge and start-up do). Without it libdbus autolaunches
// dbus-launch and a dbus-daemon of its own, which outlive the game. A bus the desktop has,
// named in DBUS_SESSION_BUS_ADDRESS, at $XDG_RUNTIME_DIR/bus or owned on the X display by an
// earlier autolaunch, is left to be found as before. Call before any other thread starts.
void sayWhereNoSessionBusIs();

} // namespace form_qt

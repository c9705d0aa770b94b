#!/usr/bin/python3
"""What a screen reader learns of the game over AT-SPI, for the accessibility tests.

  atspi_probe.py enable            waits until the session bus's accessibility bus launcher
                                   answers, then switches accessibility on as a desktop does
  atspi_probe.py tree WINDOW       waits until the game shows WINDOW, then prints the game's
                                   whole tree, one object a line
  atspi_probe.py listen COUNT      prints "listening", then each value change as it comes,
                                   until COUNT have come

A tree line is depth, role, name, description, value and states (focused, focusable), split
by tabs; an event line is the source's name, value and description. Every mode waits at most
the hang guard and then exits with status 2 saying what it waited for.
"""

import os
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

import pyatspi  # noqa: E402

HANG_GUARD_S = 15
GAME = "Gravlan ZARI"


def fail(what):
    # Also from inside the event loop, where an exception would only be printed.
    print(f"atspi_probe: gave up waiting for {what}", file=sys.stderr, flush=True)
    sys.stdout.flush()
    os._exit(2)


def wait_until(condition, what):
    context = GLib.MainContext.default()
    deadline = GLib.get_monotonic_time() + HANG_GUARD_S * 1_000_000
    while True:
        result = condition()
        if result:
            return result
        if GLib.get_monotonic_time() > deadline:
            fail(what)
        while context.pending():
            context.iteration(False)
        GLib.usleep(50_000)


def enable():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def launcher_answers():
        reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                              "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)), None,
                              Gio.DBusCallFlags.NONE, -1, None)
        return reply.unpack()[0]

    wait_until(launcher_answers, "the accessibility bus launcher on the session bus")
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))), None,
                  Gio.DBusCallFlags.NONE, -1, None)


def value_of(accessible):
    try:
        return "%g" % accessible.queryValue().currentValue
    except NotImplementedError:
        return ""


def states_of(accessible):
    states = accessible.getState()
    return ",".join(name for state, name in ((pyatspi.STATE_FOCUSED, "focused"),
                                             (pyatspi.STATE_FOCUSABLE, "focusable")) if states.contains(state))


def lines_of(accessible, depth=0):
    line = "\t".join([str(depth), accessible.getRoleName(), accessible.name, accessible.description,
                      value_of(accessible), states_of(accessible)])
    yield line.replace("\n", " ")
    for child in accessible:
        if child is not None:
            yield from lines_of(child, depth + 1)


def game():
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == GAME:
            return application
    return None


def tree(window):
    def shown():
        application = game()
        if application is None:
            return None
        for child in application:
            if child is not None and child.name == window and child.getState().contains(pyatspi.STATE_SHOWING):
                return application
        return None

    application = wait_until(shown, f"the game's window {window} over AT-SPI")
    for line in lines_of(application):
        print(line)


def listen(count):
    seen = []

    def on_value(event):
        source = event.source
        seen.append("\t".join([source.name, value_of(source), source.description]))
        print(seen[-1], flush=True)
        if len(seen) == count:
            pyatspi.Registry.stop()

    def give_up():
        fail(f"{count} value changes, saw {len(seen)}")

    pyatspi.Registry.registerEventListener(on_value, "object:property-change:accessible-value")
    GLib.timeout_add_seconds(HANG_GUARD_S, give_up)
    # The listener is registered with the registry before the first release is sent.
    GLib.idle_add(lambda: print("listening", flush=True) and False)
    pyatspi.Registry.start()


def main():
    mode = sys.argv[1]
    if mode == "enable":
        enable()
    elif mode == "tree":
        tree(sys.argv[2])
    elif mode == "listen":
        listen(int(sys.argv[2]))
    else:
        sys.exit(f"atspi_probe: unknown mode {mode}")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Starts Debian's Orca for the screen-reader tests, as /usr/bin/orca starts it.

  orca_for_test.py PREFERENCES_FOLDER [DEBUG_FILE]

Orca's own command refuses to start while another Orca of the same user runs (it asks pgrep
for a process named "orca"), and names its own process so: tests running side by side, or a
developer's own screen reader, would stop each other. This starts the same Orca, from its
installed package, with the preferences of the folder given, and leaves its process name alone.
"""

import sys


def main():
    preferences = sys.argv[1]
    from orca import debug  # noqa: E402, imported only once the arguments are read, as Orca does
    if len(sys.argv) > 2:
        debug.debugLevel = debug.LEVEL_ALL
        debug.eventDebugLevel = debug.LEVEL_OFF
        debug.debugFile = open(sys.argv[2], "w")
    from orca import orca  # noqa: E402
    manager = orca.getSettingsManager()
    manager.activate(preferences, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())

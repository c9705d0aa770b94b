#!/bin/sh
# Runs one Windows program under Wine on an X server of its own, in a copy of the tests' Wine
# prefix of its own, and passes its exit status on; every process it starts goes with it.
# Usage: run_under_wine.sh PREFIX PROGRAM.exe [ARGUMENT...]
set -eu
template="$1"
shift
# Beside the prefix it copies, so that the hard links of the copy stay on one file system (a
# /tmp of its own, as many machines have, would refuse them).
session="$(mktemp -d "$template-session-XXXXXX")"
server=""
cleanup() {
    WINEPREFIX="$session/prefix" wineserver -k 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$session"
}
trap cleanup EXIT
# Hard links: Wine replaces the registry files when it saves them, so those are copied whole.
cp -al "$template" "$session/prefix"
for hive in system.reg user.reg userdef.reg; do
    cp --remove-destination "$template/$hive" "$session/prefix/$hive"
done
# Xvfb picks a free display itself and writes its number once it listens.
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -noreset -nolisten tcp 3>"$session/display" >/dev/null 2>&1 &
server=$!
while ! grep -q . "$session/display" 2>/dev/null; do
    kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
export DISPLAY=":$(head -n 1 "$session/display")" WINEPREFIX="$session/prefix" WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
status=0
wine "$@" || status=$?
exit "$status"

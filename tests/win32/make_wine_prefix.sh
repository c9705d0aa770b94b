#!/bin/sh
# Makes the Wine prefix every Windows test starts from, once per build folder, since a new prefix
# is the slowest step of the Windows tests: Wine's virtual desktop switched on in its registry, no
# Mono or Gecko prompts, and no menu builder writing the prefix's Start menu into the host's
# desktop menus under $HOME.
# Each test then runs in a copy of its own (run_under_wine.sh, the whole-program tests).
set -eu
prefix="$1"
[ -f "$prefix/.gravlan-ready" ] && exit 0
rm -rf "$prefix"
mkdir -p "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
wineboot -i >/dev/null 2>&1
# The desktop in the registry, not `explorer /desktop=`, which hides the program's exit status.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
wineserver -w
touch "$prefix/.gravlan-ready"

#!/bin/sh
# Runs the game under strace on a private Xvfb and checks what it touched: no file opened
# for writing, none of the project's files read, no socket but its display's and the session
# bus's; the display is named only by Qt's own -display option, which the game hands to Qt.
# Usage: what_the_game_touches.sh GAME SOURCE_DIR BUILD_DIR
set -eu
game=$(realpath "$1") source_dir=$(realpath "$2") build_dir=$(realpath "$3")
work=$(mktemp -d)
xvfb_pid='' game_pid='' # game_pid: strace's, which runs the game
finish() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
fail() { echo "what_the_game_touches: $*" >&2; [ -f "$work/trace" ] && cat "$work/trace" >&2; exit 1; }

# Xvfb picks a free display itself and writes its number to fd 3. A server that other tests'
# servers, starting and ending at the same moment, leave unreachable is replaced by another.
start_server() {
    : >"$work/display"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    while [ ! -s "$work/display" ]; do
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        sleep 0.1
    done
    display=":$(cat "$work/display")"
    tries=0
    until DISPLAY="$display" xdotool getdisplaygeometry >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ "$tries" -lt 20 ] || return 1
        sleep 0.1
    done
}
attempt=1
until start_server; do
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    attempt=$((attempt + 1))
    [ "$attempt" -le 3 ] || fail "no client could reach Xvfb on $display: $(cat "$work/xvfb.log")"
done

# From inside the source tree, so a relative path would reach the project's own files.
cd "$source_dir"
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DISPLAY \
    strace -f -qq -e trace=open,openat,openat2,creat,socket,connect -o "$work/trace" \
    "$game" -display "$display" >"$work/game.log" 2>&1 &
game_pid=$!

# The window shows on the display Qt's option named.
while ! window=$(DISPLAY="$display" xdotool search --onlyvisible --name '^Form1$' 2>/dev/null); do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before showing its window: $(cat "$work/game.log")"
    sleep 0.1
done
# A few releases of A and K run the key handler under the trace too.
DISPLAY="$display" xdotool windowfocus "$window" key a k a k
sleep 0.5
# strace runs the game as its child; the window names the game's own pid.
traced_pid=$(DISPLAY="$display" xdotool getwindowpid "$window")
kill "$traced_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=''

trace=$work/trace
# Writing: any open for writing or creating, but of devices.
writes=$(grep -E '(open|openat|openat2)\(.*O_(WRONLY|RDWR|CREAT|TRUNC)|creat\(' "$trace" | grep -vE '"/dev/' || true)
[ -z "$writes" ] || fail "opened for writing: $writes"
# The project's files: anything under the source or build tree but the binary itself.
game_path=$(realpath "$game")
# Allowed: Qt looks for plugin folders beside the binary (platforms/, styles/, ...); it only
# opens them as folders, and the build tree has none. While start-up's helper threads run,
# strace may show such a call as unfinished.
game_dir=$(dirname "$game_path")
project=$(grep -E '(open|openat|openat2)\(' "$trace" | grep -F -e "\"$source_dir" -e "\"$build_dir" \
    | grep -vF "\"$game_path\"" \
    | grep -vE "\"$game_dir/[a-z]+\", O_RDONLY\|O_NONBLOCK\|O_CLOEXEC\|O_DIRECTORY( <unfinished \.\.\.>|\))" || true)
relative=$(grep -E 'openat\(AT_FDCWD, "[^/]' "$trace" || true)
[ -z "$project$relative" ] || fail "opened the project's files: $project$relative"
# Sockets: local ones only, each connected to this display's X socket.
sockets=$(grep -E 'socket\(' "$trace" | grep -v 'AF_UNIX' || true)
[ -z "$sockets" ] || fail "opened a socket that is not local: $sockets"
number=${display#:}
# Allowed: glibc asks its name-service cache daemon, where one runs, for the user's home
# folder when a library looks the user up; that is a local query, no network.
# Allowed too: the user's session bus where libdbus looks for it; with none there the game
# tries that socket alone and autolaunches none.
user_bus="${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/bus"
connects=$(grep -E 'connect\(' "$trace" | grep -vF -e "/tmp/.X11-unix/X$number\"" -e '"/var/run/nscd/socket"' \
    -e "\"$user_bus\"" || true)
[ -z "$connects" ] || fail "connected elsewhere than its display: $connects"
grep -qF "/tmp/.X11-unix/X$number\"" "$trace" || fail "never connected to its display"
echo "what_the_game_touches: nothing written, no project file read, one display connection"

#!/bin/sh
# Proves the README on a brand-new Debian 12: a minimal root, only git and make, then `make test`.
# Usage: scripts/fresh-test.sh [make-target]   (default: test; `bench` proves the benchmark's list)
# Needs root (debootstrap, chroot, mounts). The base root is cached as a tarball under $TMPDIR.
set -eu

if [ "$(id -u)" -ne 0 ]; then
    echo "fresh-test: needs root (debootstrap, chroot and mounts); run it as root, e.g. sudo make fresh-test" >&2
    exit 1
fi

target="${1:-test}"
suite=bookworm
jobs="${JOBS:-6}"
repo="$(git -C "$(dirname "$0")" rev-parse --show-toplevel)"
cache_dir="${TMPDIR:-/tmp}"
base_tar="$cache_dir/gravlan-fresh-$suite-minbase.tar.gz"
log="$repo/build/fresh-test.log"

mkdir -p "$repo/build"
: > "$log"

say() { echo "fresh-test: $*"; }

fail() {
    echo "fresh-test: FAILED: $*" >&2
    echo "--- last lines of $log ---" >&2
    grep -E 'FAILED|Failed|\*\*\*|Error|error:|tests failed|not available' "$log" | tail -n 30 >&2 || true
    echo "---" >&2
    tail -n 25 "$log" >&2
    exit 1
}

# The mirror of this machine's own apt sources: the first Debian URI whose suites include ours.
host_mirror() {
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk -v suite="$suite" '
            /^[[:space:]]*$/ { if (uri != "" && has) { print uri; exit } uri = ""; has = 0; next }
            /^URIs:/ { uri = $2 }
            /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) has = 1 }
            END { if (uri != "" && has) print uri }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        # deb [options] URI suite components...
        sed -e 's/\[[^]]*\]//' "$f" | awk -v suite="$suite" '$1 == "deb" && $3 == suite { print $2 }'
    done
}

stage=""     # the debootstrap tree while the base root is being made
root=""
mounted=""   # mount points inside the root, newest first
child=""     # debootstrap or the make in the root: a session of its own, run in the background

# Runs a command in a session of its own and waits for it; a signal to this script ends the
# wait at once (a foreground command would hold the trap back until it ended).
run_waiting() {
    setsid "$@" >>"$log" 2>&1 </dev/null &
    child=$!
    rc=0
    wait "$child" || rc=$?
    child=""
    return "$rc"
}

# Every process whose root is the given tree, whichever session or group a test put it in.
pids_in_root() {
    for proc in /proc/[0-9]*; do
        [ "$(readlink "$proc/root" 2>/dev/null)" = "$1" ] && echo "${proc#/proc/}"
    done
    return 0
}

# The background session and every process in the tree, as far as any of them is left.
left_in() {
    { [ -n "$child" ] && kill -0 -- "-$child" 2>/dev/null; } || [ -n "$(pids_in_root "$1")" ]
}

end_processes_in() {
    for signal in TERM KILL; do
        left_in "$1" || return 0
        [ -z "$child" ] || kill -"$signal" -- "-$child" 2>/dev/null || true
        # shellcheck disable=SC2046
        kill -"$signal" $(pids_in_root "$1") 2>/dev/null || true
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            left_in "$1" || return 0
            sleep 0.5
        done
    done
}

mounts_under() {
    findmnt -rn -o TARGET | grep -F "$1/" || true
}

# Unmounts what is mounted in a tree (ours newest first, then any left, deepest first) and
# removes it; a tree with anything still mounted in it stays, rather than rm going through it.
remove_tree() {
    for point in $mounted $(mounts_under "$1" | sort -r); do
        mountpoint -q "$point" || continue
        umount "$point" 2>/dev/null || umount -l "$point" 2>/dev/null || true
    done
    if [ -n "$(mounts_under "$1")" ]; then
        echo "fresh-test: still mounted under $1, left in place:" >&2
        mounts_under "$1" >&2
        return 1
    fi
    rm -rf "$1"
}

cleanup() {
    status=$?
    trap - EXIT INT TERM
    for tree in "$stage" "$root"; do
        if [ -n "$tree" ] && [ -d "$tree" ]; then
            end_processes_in "$tree"
            remove_tree "$tree" || status=1
        fi
    done
    exit "$status"
}
trap cleanup EXIT
trap 'echo "fresh-test: interrupted; removing the copy" >&2; exit 130' INT
trap 'echo "fresh-test: terminated; removing the copy" >&2; exit 143' TERM

mount_in() {   # mount_in <point inside root> <mount arguments...>
    point="$root$1"
    shift
    mkdir -p "$point"
    mount "$@" "$point"
    mounted="$point $mounted"
    mount --make-private "$point"
}

# A clean environment in the root, as CI has it: no DISPLAY, no terminal.
root_env="HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 TERM=dumb CI=true"
in_root() {
    # shellcheck disable=SC2086
    env -i $root_env DEBIAN_FRONTEND=noninteractive chroot "$root" "$@"
}

start=$(date +%s)

if ! command -v debootstrap >/dev/null 2>&1; then
    say "installing debootstrap on this machine"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >>"$log" 2>&1 </dev/null \
        || fail "could not install debootstrap"
fi

if [ ! -s "$base_tar" ]; then
    mirror="$(host_mirror | head -n 1)"
    [ -n "$mirror" ] || fail "no Debian mirror for $suite found in /etc/apt/sources.list*"
    say "building a minimal $suite root from $mirror (cached as $base_tar)"
    stage="$(mktemp -d "$cache_dir/gravlan-fresh-stage.XXXXXX")"
    run_waiting debootstrap --variant=minbase "$suite" "$stage" "$mirror" || fail "debootstrap"
    tar -C "$stage" -czf "$base_tar.part" . && mv "$base_tar.part" "$base_tar"
    remove_tree "$stage"
    stage=""
else
    say "reusing the cached $suite root $base_tar (delete it to make a new one)"
fi

root="$(mktemp -d "$cache_dir/gravlan-fresh-root.XXXXXX")"
say "unpacking a fresh copy in $root"
tar -C "$root" -xzf "$base_tar"

mount_in /proc -t proc proc
mount_in /sys --bind /sys
mount_in /dev --bind /dev
mount_in /dev/pts --bind /dev/pts
mount_in /dev/shm -t tmpfs tmpfs
mount_in /run -t tmpfs tmpfs
mount_in /tmp -t tmpfs tmpfs

# The same mirror as this machine, the same way it is configured here.
rm -f "$root/etc/apt/sources.list"
[ -f /etc/apt/sources.list ] && cp /etc/apt/sources.list "$root/etc/apt/"
for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && cp "$f" "$root/etc/apt/sources.list.d/"
done
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

say "installing git and make in the root"
{ in_root apt-get update -qq && in_root apt-get install -y -qq --no-install-recommends git make; } \
    >>"$log" 2>&1 </dev/null || fail "apt-get install git make"

# The commit this script runs in, carried in as a bundle: no network clone.
commit="$(git -C "$repo" rev-parse HEAD)"
git -C "$repo" diff --quiet HEAD 2>/dev/null || say "note: uncommitted changes are not tested, only $commit"
git -C "$repo" bundle create "$root/root/source.bundle" HEAD >>"$log" 2>&1 || fail "git bundle"
in_root git clone -q /root/source.bundle /root/gravlan >>"$log" 2>&1 || fail "git clone"
in_root git -C /root/gravlan -c advice.detachedHead=false checkout -q "$commit" >>"$log" 2>&1 || fail "git checkout"

say "running 'make $target' in the root ($commit)"
# shellcheck disable=SC2086
run_waiting env -i $root_env chroot "$root" nice sh -c "cd /root/gravlan && make $target JOBS=$jobs" \
    || fail "make $target"

end=$(date +%s)
say "make $target passed on a fresh $suite root; wall time $((end - start)) s"
if [ "$target" = test ]; then
    grep -E '^(normal|sanitizer|windows|web) build:' "$log"
else
    tail -n 15 "$log"
fi

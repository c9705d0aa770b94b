#!/bin/sh
# Installs the Debian packages listed in dependencies.txt that are missing, and nothing else.
# Other lists may be named instead (make bench adds bench-dependencies.txt).
# apt's and dpkg's own output goes to build/install-dependencies.log; one line per step here.
set -eu

here="$(dirname "$0")"
[ $# -gt 0 ] || set -- "$here/dependencies.txt"
missing=""
for package in $(grep -hv '^#' "$@" | awk 'NF && !seen[$0]++'); do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    run=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    run="sudo"
elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
    run="sudo"
else
    echo "Missing Debian packages, and no root or sudo here to install them. Run: sudo apt-get install$missing" >&2
    exit 1
fi

log_dir="$here/../build"
mkdir -p "$log_dir"
log="$(cd "$log_dir" && pwd)/install-dependencies.log"
: > "$log"

failed() {
    echo "Installing failed; the last lines of $log:" >&2
    tail -n 20 "$log" >&2
    exit 1
}

export DEBIAN_FRONTEND=noninteractive
echo "Installing missing Debian packages:$missing (log: $log)"
$run apt-get update -q >>"$log" 2>&1 </dev/null || failed
# shellcheck disable=SC2086
$run env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing \
    >>"$log" 2>&1 </dev/null || failed
echo "Installed."

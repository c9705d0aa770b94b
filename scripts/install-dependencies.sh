#!/bin/sh
# Installs the Debian packages listed in dependencies.txt that are missing, and nothing else.
# Other lists may be named instead (make bench adds bench-dependencies.txt).
set -eu

[ $# -gt 0 ] || set -- "$(dirname "$0")/dependencies.txt"
missing=""
for package in $(grep -hv '^#' "$@"); do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing missing Debian packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
    run=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    run="sudo"
elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
    run="sudo"
else
    echo "Cannot install packages (not root, no sudo). Please install:$missing" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$run apt-get update -qq
# shellcheck disable=SC2086
$run apt-get install -y -qq --no-install-recommends $missing

#!/usr/bin/env bash
# Installs the Debian packages of the named lists in scripts/deps/ (default: build and test), only
# those that are missing. `build` is the program alone, `test` everything `make test`, `make lint`
# and `make fuzz` use, `windows` the cross-build and its tests under wine.
set -euo pipefail
cd "$(dirname "$0")/deps"

lists=("$@")
[ ${#lists[@]} -gt 0 ] || lists=(build test)
packages=()
for list in "${lists[@]}"; do
    [ -f "$list.txt" ] || {
        echo "install-deps: no list named $list" >&2
        exit 1
    }
    mapfile -t -O "${#packages[@]}" packages < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$list.txt")
done

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"

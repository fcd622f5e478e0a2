#!/usr/bin/env bash
# Installs the Debian packages the editor and its tests need, only those that are missing.
set -euo pipefail

packages=(
    cmake make g++ pkg-config
    libwxgtk3.2-dev libgtk-3-dev libgl-dev libglu1-mesa-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth libgl1-mesa-dri xdotool x11-utils libx11-dev libxtst-dev desktop-file-utils imagemagick xclip
    dbus at-spi2-core python3-pyatspi
)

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

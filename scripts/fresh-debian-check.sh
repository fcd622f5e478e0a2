#!/usr/bin/env bash
# Checks, in a fresh Debian 12 made by debootstrap, that the package lists in scripts/deps/ hold
# what they promise: the program builds with `build` alone installed (no test tool on the
# system), and with every list installed each command `.ci/run` calls is there.
#
# Run as root from the work tree: bash scripts/fresh-debian-check.sh [--ci] [FOLDER]
# or: bash scripts/fresh-debian-check.sh --package DEB [FOLDER]
# With --package it checks the Debian package instead, as a user would meet it: with nothing but
# the .deb copied in, apt installs it with what it needs, the program shows its window on a
# virtual display, and a purge leaves no file of the package behind.
# With --ci it then runs `.ci/run` there on a clone of HEAD, as CI would on a new machine: with
# no Windows toolkit cached, so that its first build is part of the run and of its time. No other
# X server may run meanwhile: the new system does not see this one's display locks, but their
# sockets are shared.
# The archives are the ones the machine's apt already uses, read from apt at run time. FOLDER
# (default build-debian12/) must not exist yet; the new system stays there for a look afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
ci=false
deb=
if [ "${1:-}" = --ci ]; then
    ci=true
    shift
elif [ "${1:-}" = --package ]; then
    deb=$(realpath "$2")
    shift 2
fi
root=$(realpath -m "${1:-build-debian12}")

# The archives the machine's apt uses, as pairs of address and suite.
mapfile -t archives < <(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' |
    sort -u)
mirror=$(printf '%s\n' "${archives[@]}" | awk '$2 == "bookworm" { print $1; exit }')
[ -n "$mirror" ] || {
    echo "fresh-debian-check: apt knows no archive for bookworm" >&2
    exit 1
}

if [ -e "$root" ]; then
    echo "fresh-debian-check: $root exists; a fresh system needs a new folder" >&2
    exit 1
fi
debootstrap --variant=minbase bookworm "$root" "$mirror"
# The same archives, updates and security among them, so that the same versions install.
printf 'deb %s main\n' "${archives[@]}" >"$root/etc/apt/sources.list"

mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --rbind /dev "$root/dev"
# Lazily: a process of the run may still be leaving when the script ends.
trap 'umount -R -l "$root/dev"; umount -l "$root/sys" "$root/proc"' EXIT

rm -rf "$root/src"
mkdir -p "$root/src"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    bash -c "cd /src && $1"; }

if [ -n "$deb" ]; then
    cp "$deb" "$root/src/"
    name=$(basename "$deb")
    echo "== apt-get install ./$name, on the system as debootstrap left it"
    in_root "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -q ./$name" |
        sed -n '/NEW packages/,/^After this/p'
    echo "$name: $(stat -c %s "$deb") bytes, Installed-Size $(dpkg-deb -f "$deb" Installed-Size) KiB"
    in_root "dpkg -L tevun-editor >/tmp/package-files && dpkg-query -W -f='\${Depends}\n' tevun-editor"
    echo "== the program's window, on a virtual display"
    in_root 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth xdotool >/dev/null'
    in_root 'NO_AT_BRIDGE=1 xvfb-run -a sh -c "tevun-editor 2>/tmp/stderr & pid=\$!
             window=\$(timeout 30 xdotool search --sync --onlyvisible --name \"^Tevun Editor\$\" | head -n 1)
             [ -z \"\$window\" ] || echo window \$window: \$(xdotool getwindowgeometry \$window | sed -n \"s/.*Geometry: //p\")
             kill \$pid; wait \$pid 2>/dev/null
             [ -n \"\$window\" ] || { echo no window appeared; cat /tmp/stderr; exit 1; }"'
    echo "== apt-get purge tevun-editor"
    in_root 'DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tevun-editor >/dev/null'
    # Every file is gone, and every folder no other package owns.
    in_root 'left=0
             while read -r f; do
                 [ "$f" = /. ] && continue
                 if [ -d "$f" ] && [ ! -L "$f" ]; then
                     dpkg -S "$f" >/dev/null 2>&1 && continue
                 fi
                 if [ -e "$f" ] || [ -L "$f" ]; then echo "left behind: $f" >&2; left=1; fi
             done </tmp/package-files
             exit $left'
    echo "fresh-debian-check: the package installs, shows its window and purges without a trace"
    exit 0
fi

git archive HEAD | tar -x -C "$root/src"

echo "== the program alone, with scripts/deps/build.txt only"
in_root 'bash scripts/install-deps.sh build'
in_root 'for p in libgtest-dev libbenchmark-dev xvfb xdotool clang; do
             ! dpkg -s "$p" >/dev/null 2>&1 || { echo "$p is installed" >&2; exit 1; }; done'
in_root 'cmake -S . -B b -DBUILD_TESTING=OFF -DTEVUN_BENCH=OFF -DTEVUN_WERROR=ON >/dev/null &&
         cmake --build b -j "$(nproc)" && test -x b/tevun-editor'

echo "== every list, and each command .ci/run calls"
in_root 'bash scripts/install-deps.sh build test windows package'
in_root 'missing=0
         for c in make cmake ctest g++ git xvfb-run xauth python3 xdotool xwininfo import xclip \
                  dbus-run-session desktop-file-validate clang clang++ clang-format clang-tidy \
                  cppcheck llvm-symbolizer x86_64-w64-mingw32-g++-posix apt-get dpkg-source wine \
                  wineserver dpkg-shlibdeps rsvg-convert lintian hardening-check blhc appstreamcli man identify \
                  makensis icotool wrestool zip; do
             command -v "$c" >/dev/null || { echo "missing command: $c" >&2; missing=1; }
         done
         for f in /usr/libexec/at-spi-bus-launcher /usr/src/googletest/CMakeLists.txt \
                  /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so; do
             [ -e "$f" ] || { echo "missing file: $f" >&2; missing=1; }
         done
         python3 -c "import pyatspi" || missing=1
         exit $missing'
echo "fresh-debian-check: the lists hold everything"

$ci || exit 0
echo "== .ci/run on a clone of HEAD"
rm -rf "$root/ci"
mkdir -p "$root/ci"
git clone -q "$PWD" "$root/ci/main"
in_root 'cd /ci/main && time bash .ci/run'
echo "fresh-debian-check: .ci/run passed"

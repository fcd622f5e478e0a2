#!/usr/bin/env bash
# Builds the toolkit's MSW port for mingw-w64 from Debian's source package of the installed
# toolkit version, once, into a cache outside the work tree; prints its install prefix.
#
# The source comes through apt, without touching the machine's apt configuration: a private
# sources list (the archive that carries the installed toolkit, read from apt at run time) and
# private lists and cache folders, all given to apt on its command line.
set -euo pipefail

host=x86_64-w64-mingw32
binary_package=libwxgtk3.2-dev

version=$(dpkg-query -W -f='${Version}' "$binary_package" 2>/dev/null ||
    apt-cache policy "$binary_package" | awk '/Candidate:/ { print $2 }')
[ -n "$version" ] && [ "$version" != "(none)" ] || {
    echo "windows-toolkit: no version of $binary_package known to apt" >&2
    exit 1
}

# Everything the port is built without: Debian's source has no bundled image or XML libraries,
# and the program uses only the base, core and GL libraries.
configure_flags=(
    --host="$host" --with-msw --disable-shared --with-opengl --enable-uiactionsim
    --without-zlib --without-libpng --without-libjpeg --without-libtiff --without-expat
    --without-liblzma --without-libcurl --without-regex --without-nanosvg
    --disable-xrc --disable-html --disable-webview --disable-webrequest
    --disable-mediactrl --disable-stc --disable-richtext --disable-propgrid --disable-ribbon
    --disable-aui --disable-sound --disable-svg --disable-sockets --disable-protocols
    --disable-url --disable-fs_inet --disable-ipc
)
# The key changes with the toolkit's version and with the way it is built.
recipe=$(printf '%s\n' "${configure_flags[@]}" | sha256sum | cut -c1-8)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/tevun-editor
prefix=$cache_root/wxmsw-${version//:/_}-$recipe

if [ -x "$prefix/bin/wx-config" ]; then
    echo "$prefix"
    exit 0
fi

# Two builds started at once (two clones, or two `make windows-*`) share this cache: the second
# waits for the first and then takes what it built, instead of building into the same folder.
mkdir -p "$cache_root"
exec 9>"$cache_root/wxmsw.lock"
flock 9
if [ -x "$prefix/bin/wx-config" ]; then
    echo "$prefix"
    exit 0
fi

work=$cache_root/wxmsw-work
rm -rf "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src"

# The archive, suite and component that carry the installed version, e.g.
# "500 <uri> bookworm/main amd64 Packages" in apt's version table.
read -r uri suite component < <(apt-cache policy "$binary_package" | awk -v v="$version" '
    { sub(/^ *\*\*\* /, "") }
    $1 == v { found = 1; next }
    found && $2 ~ /^[a-z]+:\/\// { split($3, sc, "/"); print $2, sc[1], sc[2]; exit }
    found && $1 !~ /^[0-9]+$/ { found = 0 }')
[ -n "${uri:-}" ] || {
    echo "windows-toolkit: no archive carries $binary_package $version" >&2
    exit 1
}
source_package=$(apt-cache show "$binary_package=$version" |
    awk '/^Source:/ { print $2; exit }')
source_package=${source_package:-$binary_package}

echo "deb-src $uri $suite $component" >"$work/apt/sources.list"
apt_private=(
    -o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts=-
    -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache"
    -o APT::Sandbox::User=root -q
)
apt-get "${apt_private[@]}" update >&2
(cd "$work/src" && apt-get "${apt_private[@]}" source "$source_package=${version#*:}" >&2)
srcdir=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d | head -n 1)

jobs=${JOBS:-$(nproc)}
mkdir -p "$work/build"
(
    cd "$work/build"
    "$srcdir/configure" --prefix="$prefix" "${configure_flags[@]}" \
        CC="$host-gcc-posix" CXX="$host-g++-posix" >&2
    make -j "$jobs" >&2
    # Installed beside the final place first, so that an interrupted build is never taken for a
    # finished one.
    make install DESTDIR="$work/stage" >&2
)
mkdir -p "$cache_root"
mv "$work/stage$prefix" "$prefix"
rm -rf "$work"
echo "$prefix"

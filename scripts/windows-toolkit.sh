#!/usr/bin/env bash
# Builds the toolkit's MSW port for mingw-w64 from Debian's source package of the installed
# toolkit version, once, into a cache outside the work tree; prints its install prefix.
#
# The source comes through apt, without touching the machine's apt configuration: a private
# sources list (the archives that carry the three sources, read from apt at run time) and
# private lists and cache folders, all given to apt on its command line.
set -euo pipefail

host=x86_64-w64-mingw32
binary_package=libwxgtk3.2-dev

version_of() { # installed, or else apt's candidate
    local v
    v=$(dpkg-query -W -f='${Version}' "$1" 2>/dev/null || true)
    [ -n "$v" ] || v=$(apt-cache policy "$1" | awk '/Candidate:/ { print $2 }')
    [ -n "$v" ] && [ "$v" != "(none)" ] || {
        echo "windows-toolkit: no version of $1 known to apt" >&2
        exit 1
    }
    echo "$v"
}
version=$(version_of "$binary_package")
# The toolkit's sources carry no image libraries of their own: zlib and libpng come from Debian's
# sources too, the newest version apt offers that can be fetched (security fixes included).
# A package's versions, newest first, from `apt-cache madison`'s lines:
# "pkg | version | <uri> <suite>/<component> <arch> Packages".
versions_of() { apt-cache madison "$1" | awk -F' [|] ' '{ print $2 }'; }
zlib_versions=$(versions_of zlib1g-dev)
png_versions=$(versions_of libpng-dev)
[ -n "$zlib_versions" ] && [ -n "$png_versions" ] || {
    echo "windows-toolkit: apt knows no zlib1g-dev or libpng-dev" >&2
    exit 1
}

# Everything else the port is built without, and the program uses only the base, core and GL
# libraries.
configure_flags=(
    --host="$host" --with-msw --disable-shared --with-opengl --enable-uiactionsim
    --with-zlib=sys --with-libpng=sys --without-libjpeg --without-libtiff --without-expat
    --without-liblzma --without-libcurl --without-regex --without-nanosvg
    --disable-xrc --disable-html --disable-webview --disable-webrequest
    --disable-mediactrl --disable-stc --disable-richtext --disable-propgrid --disable-ribbon
    --disable-aui --disable-sound --disable-svg --disable-sockets --disable-protocols
    --disable-url --disable-fs_inet --disable-ipc
    # Precompiled headers halve the build's time (off by default in this version); the
    # reproducible mode leaves out the build's date.
    --enable-pch --enable-repro-build
)
# The key changes with the versions apt offers and with the way they are built.
recipe=$(printf '%s\n' "${configure_flags[@]}" "zlib $zlib_versions" "libpng $png_versions" \
    "zlib: --static" "libpng: --disable-shared --enable-static" "file-prefix-map" |
    sha256sum | cut -c1-8)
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

# Every archive that offers a package, as "deb-src <uri> <suite> <component>".
archives_of() {
    apt-cache madison "$1" | awk -F' [|] ' '{ split($3, f, " "); split(f[2], sc, "/");
        print "deb-src", f[1], sc[1], sc[2] }'
}
source_of() {
    local s
    s=$(apt-cache show "$1=$2" 2>/dev/null | awk '/^Source:/ { print $2; exit }')
    echo "${s:-$1}"
}
for package in "$binary_package" zlib1g-dev libpng-dev; do
    archives_of "$package"
done | sort -u >"$work/apt/sources.list"
apt_private=(
    -o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts=-
    -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache"
    -o APT::Sandbox::User=root -q
)
apt-get "${apt_private[@]}" update >&2
# A package's source unpacked in a folder of its own; prints where. The toolkit's is the
# installed version's (its headers are the native build's); for the others the newest that an
# archive can deliver (a mirror may lack a security update's source).
fetch() {
    local folder=$1 package=$2 version
    shift 2
    for version in "$@"; do
        rm -rf "${work:?}/src/$folder" && mkdir -p "$work/src/$folder"
        if (cd "$work/src/$folder" &&
            apt-get "${apt_private[@]}" source "$(source_of "$package" "$version")=$version" >&2); then
            find "$work/src/$folder" -mindepth 1 -maxdepth 1 -type d | head -n 1
            return 0
        fi
    done
    echo "windows-toolkit: no source of $package could be fetched" >&2
    return 1
}
wx_src=$(fetch wx "$binary_package" "$version")
zlib_src=$(fetch zlib zlib1g-dev $zlib_versions)
png_src=$(fetch png libpng-dev $png_versions)
[ -d "$wx_src" ] && [ -d "$zlib_src" ] && [ -d "$png_src" ]

jobs=${JOBS:-$(nproc)}
# Installed beside the final place first, so that an interrupted build is never taken for a
# finished one; the toolkit finds the two libraries there while it is built, and wx-config's
# own library folder once the whole is moved into place.
stage=$work/stage$prefix
# The build folder's path, which assertions' file names would record, is not written into the
# libraries: the programs built on them are then the same bytes whoever builds them, wherever.
# Each build's own optimisation is given again, as flags given replace its defaults.
map=-ffile-prefix-map=$work=/usr/src/tevun-wxmsw
(
    cd "$zlib_src"
    CHOST="$host" CFLAGS="-O3 $map" ./configure --static --prefix="$prefix" >&2
    make -j "$jobs" libz.a >&2
    make install DESTDIR="$work/stage" >&2
)
mkdir -p "$work/png-build" "$work/build"
(
    cd "$work/png-build"
    "$png_src/configure" --prefix="$prefix" --host="$host" --disable-shared --enable-static \
        CPPFLAGS="-I$stage/include" LDFLAGS="-L$stage/lib" CFLAGS="-g -O2 $map" >&2
    make -j "$jobs" >&2
    make install DESTDIR="$work/stage" >&2
)
(
    cd "$work/build"
    "$wx_src/configure" --prefix="$prefix" "${configure_flags[@]}" \
        CC="$host-gcc-posix" CXX="$host-g++-posix" CFLAGS="$map" CXXFLAGS="$map" \
        CPPFLAGS="-I$stage/include" LDFLAGS="-L$stage/lib" >&2
    make -j "$jobs" >&2
    make install DESTDIR="$work/stage" >&2
)
mv "$stage" "$prefix"
rm -rf "$work"
echo "$prefix"

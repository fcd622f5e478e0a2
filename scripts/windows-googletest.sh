#!/usr/bin/env bash
# Builds GoogleTest from Debian's own sources (/usr/src/googletest) with the mingw-w64 cross
# compiler, once, into the cache the Windows toolkit uses; prints its install prefix.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

version=$(dpkg-query -W -f='${Version}' googletest)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/tevun-editor
prefix=$cache_root/googletest-mingw-${version//:/_}

if [ -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
    echo "$prefix"
    exit 0
fi

# Two builds started at once wait for each other here, as the toolkit's do.
mkdir -p "$cache_root"
exec 9>"$cache_root/googletest.lock"
flock 9
if [ -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
    echo "$prefix"
    exit 0
fi

work=$cache_root/googletest-work
rm -rf "$work" "$prefix.partial"
cmake -S /usr/src/googletest -B "$work" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$prefix.partial" >&2
cmake --build "$work" -j "${JOBS:-$(nproc)}" >&2
cmake --install "$work" >&2
# The installed package files locate everything relative to themselves, so the prefix can move.
mv "$prefix.partial" "$prefix"
rm -rf "$work"
echo "$prefix"

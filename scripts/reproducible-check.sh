#!/usr/bin/env bash
# Builds this commit's packages twice and compares them byte for byte: the .deb, the Windows
# installer and the portable zip. Run before a release (`make reproducible-check`); it takes two
# full builds of everything.
#
# Each build is a fresh clone of HEAD in a folder of its own, at paths of different lengths, with
# a different umask, time zone and locale, and without ccache, so that nothing is taken from an
# earlier build. The first clone builds `make windows-package` and then `make package`, the second
# the other way round, each into an empty build folder at -j2: so every packaging target is also
# shown to build alone from a fresh clone, in either order.
#
# On a difference, diffoscope shows it; the clones stay for a look. Debian's reprotest is not
# used: it builds one command in copies of a tree it varies, where this check needs clones of the
# commit with each package target built alone first, and its variations beyond these (user, host
# name, kernel, faked time) need a container or virtual machine of its own.
#
# Usage: bash scripts/reproducible-check.sh [FOLDER]   (FOLDER: where the clones go; default a
# new folder under $TMPDIR or /tmp; removed when the packages are the same)
set -euo pipefail
cd "$(dirname "$0")/.."

commit=$(git rev-parse HEAD)
if ! git diff --quiet HEAD; then
    echo "reproducible-check: the work tree has uncommitted changes; the check builds $commit alone" >&2
fi
version=$(sed -n 's/^project.[A-Za-z]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
packages=(
    "build/tevun-editor_${version}_${arch}.deb"
    "build-windows/tevun-editor-${version}-setup.exe"
    "build-windows/tevun-editor-${version}-windows.zip"
)

if [ $# -gt 0 ]; then
    work=$(realpath -m "$1")
    mkdir -p "$work"
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/tevun-reproducible.XXXXXX")
fi
first=$work/first
second=$work/second-build/at-another-path

# A locale other than the first build's C.UTF-8, where the machine has one.
other_locale=$(locale -a | grep -v -i -x -E 'c|c\.utf-?8|posix' | head -n 1 || true)
other_locale=${other_locale:-C}

# build FOLDER UMASK TZ LOCALE TARGET...: clones HEAD into FOLDER and makes each target in turn.
build() {
    local folder=$1 mask=$2 zone=$3 locale=$4
    shift 4
    git clone -q --no-checkout "$PWD" "$folder"
    git -C "$folder" checkout -q --detach "$commit"
    echo "building in $folder: umask $mask, TZ=$zone, LC_ALL=$locale: make $*"
    local start=$SECONDS
    (
        cd "$folder"
        umask "$mask"
        # The environment this shell has is not the build's: no compiler cache, no outer make's
        # flags or jobs, and each clone's Makefile works out the time itself.
        unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER SOURCE_DATE_EPOCH \
            MAKEFLAGS MFLAGS MAKELEVEL
        export CCACHE_DISABLE=1 TZ=$zone LC_ALL=$locale LANG=$locale
        for target in "$@"; do
            nice make --no-print-directory JOBS=2 "$target"
        done
    ) >"$folder.log" 2>&1 || {
        echo "reproducible-check: the build in $folder failed; its last lines (all in $folder.log):" >&2
        tail -n 40 "$folder.log" >&2
        exit 1
    }
    echo "  built in $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
}

build "$first" 022 UTC C.UTF-8 windows-package package
build "$second" 002 Pacific/Auckland "$other_locale" package windows-package

same=true
for package in "${packages[@]}"; do
    a=$first/$package
    b=$second/$package
    if cmp -s "$a" "$b"; then
        echo "same: $package ($(stat -c %s "$a") bytes, sha256 $(sha256sum "$a" | cut -c1-16)…)"
    else
        same=false
        report=$work/$(basename "$package").diffoscope.txt
        echo "DIFFERENT: $package; diffoscope's report (all in $report):"
        diffoscope --text "$report" "$a" "$b" >/dev/null 2>&1 || true
        head -n 200 "$report"
    fi
done

if $same; then
    rm -rf "$work"
    echo "reproducible-check: the packages of $commit are byte for byte the same in both builds"
else
    echo "reproducible-check: the packages of $commit differ between the builds; the clones are in $work" >&2
    exit 1
fi

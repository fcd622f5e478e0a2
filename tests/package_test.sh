#!/usr/bin/env bash
# Judges the Debian package with Debian's own tools: package_test.sh CHECK DEB [PROGRAM...]
# `build BUILD_DIR` makes the package (the fixture of the other checks).
set -eu
check=$1
deb=$2
shift 2

if [ "$check" = build ]; then
    cpack --config "$deb/CPackConfig.cmake" -B "$deb" >/dev/null
    exit 0
fi

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
fail() {
    echo "FAIL: $*"
    exit 1
}

case $check in
lintian)
    # Not even an informational tag.
    tags=$(lintian --display-info "$deb") || fail "lintian failed: $tags"
    [ -z "$tags" ] || fail "lintian says:"$'\n'"$tags"
    ;;
hardening)
    # Every protection Debian checks its own programs for.
    for program in "$tree"/usr/bin/*; do
        # Debian 12's own crti.o carries no control-flow property, so no program linked there
        # can (/usr/bin/ls shows the same); the project's code is built with it all the same.
        # Fortification is judged from the imports, which prove nothing where every call is in
        # bounds already (tevun-export imports none); blhc checks that every compile line asks
        # for it.
        report=$(hardening-check --nocfprotection --nofortify "$program") || true
        echo "$report"
        ! grep ': no' <<<"$report" | grep -qv '(ignored)$' || fail "$(basename "$program") lacks a protection"
    done
    ;;
blhc)
    # The build's compile and link lines as a build log, judged as Debian judges a package's.
    build=$(dirname "$deb")
    log=$(mktemp)
    python3 - "$build" >"$log" <<'PY'
import json, pathlib, sys
build = pathlib.Path(sys.argv[1])
# blhc reads a log from where dpkg-buildpackage starts the build.
print("dpkg-buildpackage: info: source package tevun-editor")
for entry in json.load(open(build / "compile_commands.json")):
    print(entry["command"])
for link in sorted(build.glob("**/CMakeFiles/*.dir/link.txt")):
    print(link.read_text().strip())
PY
    report=$(blhc --debian --all --arch="$(dpkg --print-architecture)" "$log" 2>&1) || true
    rm -f "$log"
    [ -z "$report" ] || fail "blhc says:"$'\n'"$report"
    ;;
appstream)
    metainfo=$tree/usr/share/metainfo/org.tevun.TevunEditor.metainfo.xml
    report=$(appstreamcli validate --pedantic --no-net "$metainfo") || fail "appstreamcli says:"$'\n'"$report"
    # The id keeps its capitals: the desktop entry's name and the installed files follow it.
    hints=$(grep -E '^[EWIP]: ' <<<"$report" | grep -v ': cid-contains-uppercase-letter ' || true)
    [ -z "$hints" ] || fail "appstreamcli says:"$'\n'"$hints"
    launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
    [ -f "$tree/usr/share/applications/$launchable" ] || fail "the launchable '$launchable' is not in the package"
    ;;
desktop)
    entry=$tree/usr/share/applications/org.tevun.TevunEditor.desktop
    desktop-file-validate "$entry"
    program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -x "$tree/usr/bin/$program" ] || fail "Exec names '$program', which the package does not install"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -f "$tree/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon '$icon'"
    for size in 48 128 256; do
        png=$tree/usr/share/icons/hicolor/${size}x$size/apps/$icon.png
        [ -f "$png" ] || fail "no ${size}x$size icon '$icon'"
        [ "$(identify -format %wx%h "$png")" = "${size}x$size" ] ||
            fail "the ${size}x$size icon is $(identify -format %wx%h "$png")"
    done
    ;;
man)
    # Every program has its page, and each page renders without a warning from groff.
    for program in "$@"; do
        [ -x "$tree/usr/bin/$program" ] || fail "usr/bin/$program is not in the package"
    done
    for program in "$tree"/usr/bin/*; do
        page=$tree/usr/share/man/man1/$(basename "$program").1.gz
        [ -f "$page" ] || fail "$(basename "$program") has no manual page"
        warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
        MANWIDTH=80 man -l "$page" | grep -q "^NAME" || fail "$(basename "$page") renders no NAME"
    done
    ;;
depends)
    # dpkg knows a library by the path its package gives, which the merged /usr may hide.
    owner_of() {
        local real candidate
        real=$(realpath "$1")
        for candidate in "$1" "$real" "${real#/usr}" "/usr$1"; do
            dpkg -S "$candidate" 2>/dev/null | head -n1 | cut -d: -f1 | grep . && return
        done
        return 0
    }
    # Every library a packaged program links comes from a package that Depends names.
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    for program in "$tree"/usr/bin/*; do
        for soname in $(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }'); do
            path=$(ldconfig -p | awk -v s="$soname" '$1 == s && /x86-64/ { print $NF; exit }')
            [ -n "$path" ] || fail "$soname not found"
            owner=$(owner_of "$path")
            [ -n "$owner" ] || fail "no package owns $path"
            tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/ //g' | grep -qxF "$owner" ||
                fail "$(basename "$program") links $soname of $owner, which Depends does not name"
        done
    done
    ;;
*)
    fail "no check named $check"
    ;;
esac
echo "ok: $check"

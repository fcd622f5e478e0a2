#!/usr/bin/env bash
# Installing into an empty prefix gives the program, a valid desktop entry and its icon.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/tevun-editor bin/tevun-export share/applications/tevun-editor.desktop \
         share/icons/hicolor/scalable/apps/tevun-editor.svg; do
    [ -f "$prefix/$f" ] || { echo "FAIL: $f was not installed"; exit 1; }
done
[ -x "$prefix/bin/tevun-editor" ] || { echo "FAIL: bin/tevun-editor is not executable"; exit 1; }
"$prefix/bin/tevun-export" --version | grep -q '^tevun-export ' || { echo "FAIL: tevun-export does not run"; exit 1; }
desktop-file-validate "$prefix/share/applications/tevun-editor.desktop"
grep -q '^Exec=tevun-editor' "$prefix/share/applications/tevun-editor.desktop"
echo "ok: installed into an empty prefix"

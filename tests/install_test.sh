#!/usr/bin/env bash
# Installing into an empty prefix gives the program, a valid desktop entry, its icon and its
# AppStream metadata; with the package's files made (second argument 1), the pixel icons, the
# manual page and the copyright file as well.
set -eu
build=$1
package_files=${2:-0}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

entry=share/applications/org.tevun.TevunEditor.desktop
cmake --install "$build" --prefix "$prefix" >/dev/null
expected=(bin/tevun-editor bin/tevun-export "$entry" share/icons/hicolor/scalable/apps/tevun-editor.svg
          share/metainfo/org.tevun.TevunEditor.metainfo.xml)
if [ "$package_files" = 1 ]; then
    expected+=(share/icons/hicolor/{48x48,128x128,256x256}/apps/tevun-editor.png
               share/man/man1/tevun-editor.1.gz share/man/man1/tevun-export.1.gz share/doc/tevun-editor/copyright
               share/doc/tevun-editor/changelog.gz)
fi
for f in "${expected[@]}"; do
    [ -f "$prefix/$f" ] || { echo "FAIL: $f was not installed"; exit 1; }
done
[ -x "$prefix/bin/tevun-editor" ] || { echo "FAIL: bin/tevun-editor is not executable"; exit 1; }
"$prefix/bin/tevun-export" --version | grep -q '^tevun-export ' || { echo "FAIL: tevun-export does not run"; exit 1; }
desktop-file-validate "$prefix/$entry"
grep -q '^Exec=tevun-editor' "$prefix/$entry"
echo "ok: installed into an empty prefix"

#!/usr/bin/env bash
# The Windows installer and the portable zip, under wine on the display given:
# windows_package_test.sh SETUP.exe PORTABLE.zip PROGRAM...
# A silent install into a fresh prefix puts the programs, the Start-menu shortcut and the
# Add/Remove Programs entry in place, the installed editor shows its window, a silent uninstall
# takes all of it away again; the zip's editor shows its window too, and each program carries
# its icon and version, and ASLR and DEP in its header.
set -u
setup=$(realpath "$1")
portable=$(realpath "$2")
shift 2
programs=("$@")
version=$(basename "$setup" | sed -n 's/^tevun-editor-\(.*\)-setup\.exe$/\1/p')

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all
# No .NET or HTML engine prompts, and no desktop entries written into this machine's home.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}
folder="$WINEPREFIX/drive_c/Program Files/Tevun Editor"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tevun Editor.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\TevunEditor'
registry() { wine reg query "$key" /reg:64 | tr -d '\r'; }

# ASLR with the full 64-bit address space and DEP, in the PE header's DllCharacteristics
# (DYNAMIC_BASE 0x40, HIGH_ENTROPY_VA 0x20, NX_COMPAT 0x100), with the relocations that let
# Windows move the program: the linker's defaults today, checked so that no change of linker or
# flags drops them unseen.
hardened() {
    local header characteristics flag bit
    header=$(x86_64-w64-mingw32-objdump -p "$1")
    characteristics=$(awk '$1 == "DllCharacteristics" { print $2 }' <<<"$header")
    for flag in DYNAMIC_BASE:0x40 HIGH_ENTROPY_VA:0x20 NX_COMPAT:0x100; do
        bit=${flag#*:}
        (((0x${characteristics:-0} & bit) == bit)) ||
            fail "$(basename "$1") lacks ${flag%:*} (DllCharacteristics ${characteristics:-none})"
    done
    x86_64-w64-mingw32-objdump -h "$1" | grep -q ' \.reloc ' ||
        fail "$(basename "$1") has no relocations for ASLR to move it by"
}

# Starts a program, waits for its window, and ends wine.
shows_window() {
    wine "$1" >/dev/null 2>&1 &
    local window
    window=$(timeout 90 xdotool search --sync --onlyvisible --name '^Tevun Editor$' | head -n 1)
    wineserver -k
    wait
    [ -n "$window" ]
}

wine "$setup" /S
wineserver -w
for program in "${programs[@]}" uninstall; do
    [ -f "$folder/$program.exe" ] || fail "the installer did not put $program.exe into Program Files"
done
for program in "${programs[@]}"; do
    hardened "$folder/$program.exe"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
entry=$(registry)
echo "$entry"
# reg prints each value as NAME, TYPE and DATA, four blanks apart.
value_of() { sed -n "s/^ *$1 \{4\}REG_[A-Z_]* \{4\}//p" <<<"$entry"; }
while IFS='|' read -r name expected; do
    [ "$(value_of "$name")" = "$expected" ] || fail "$name is '$(value_of "$name")', not '$expected'"
done <<EXPECTED
DisplayName|Tevun Editor
DisplayVersion|$version
Publisher|The Tevun Editor authors
DisplayIcon|C:\Program Files\Tevun Editor\tevun-editor.exe,0
UninstallString|"C:\Program Files\Tevun Editor\uninstall.exe"
QuietUninstallString|"C:\Program Files\Tevun Editor\uninstall.exe" /S
EXPECTED
# The size of the installed files, in KiB as Add/Remove Programs reads it.
size=$(value_of EstimatedSize)
files=$(du -s -k --apparent-size "$folder" | cut -f1)
[ $((size)) -ge $((files * 9 / 10)) ] && [ $((size)) -le $((files * 11 / 10 + 4)) ] ||
    fail "EstimatedSize is $((size)) KiB, the installed files $files KiB"

shows_window 'C:\Program Files\Tevun Editor\tevun-editor.exe' || fail "the installed editor showed no window"

wine "$folder/uninstall.exe" /S
# The uninstaller copies itself to the temporary folder, starts the copy and returns at once.
wineserver -w
[ ! -e "$folder" ] || fail "left in Program Files: $(ls "$folder")"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is still there"
! wine reg query "$key" /reg:64 >/dev/null 2>&1 || fail "the uninstall entry is still in the registry"

mkdir "$work/portable"
python3 -m zipfile -e "$portable" "$work/portable"
[ "$(cd "$work/portable" && ls | sort | paste -sd' ')" = "$(printf '%s.exe\n' "${programs[@]}" | sort | paste -sd' ')" ] ||
    fail "the zip holds $(ls "$work/portable" | paste -sd' '), not just the programs"
shows_window "$work/portable/tevun-editor.exe" || fail "the zip's editor showed no window"

# Each program carries its icon and the version Explorer shows.
for program in "${programs[@]}"; do
    exe=$work/portable/$program.exe
    hardened "$exe"
    wrestool -l "$exe" | grep -q 'type=group_icon' || fail "$program.exe has no icon"
    version_info="|$(wrestool -x --raw --type=16 "$exe" | strings -el -n 3 | paste -sd'|')|"
    for field in "ProductName|Tevun Editor" "ProductVersion|$version" "FileVersion|$version" \
                 "OriginalFilename|$program.exe" "FileDescription|"; do
        [[ $version_info == *"|$field"* ]] || fail "$program.exe's version resource lacks $field"
    done
done

[ "$failed" -eq 0 ] && echo "ok: installed, started, uninstalled without a trace; the zip's editor starts"
exit "$failed"

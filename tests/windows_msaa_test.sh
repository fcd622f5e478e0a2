#!/usr/bin/env bash
# What a screen reader on Windows hears of the editor, under wine on the display given:
# windows_msaa_test.sh EDITOR.exe MSAA-CLIENT.exe
# The editor opens a design whose rows all differ; the client, another process as a screen reader
# is, reads the view's and the sliders' MSAA objects, turns the view with arrow keys (one at a
# time, then a burst) and counts the description changes the view announces. The words expected
# are worked out here from the height file, not by the program's code.
set -u
editor=$(realpath "$1")
client=$(realpath "$2")

work=$(mktemp -d)
# The caller's wine prefix if it gives one, else one of this run's own; no .NET or HTML engine
# prompts, and no desktop entries written into this machine's home.
export WINEPREFIX=${WINEPREFIX:-$work/prefix} WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineserver -k 2>/dev/null
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

heights=(3 10 17 4 11 18 5 12 19 6 13 0 7 14 1 8 15 2 9 16 19 1 0 2 7)
printf '%s\r\n' "${heights[@]}" >"$work/design.txt"

# The view's words, as its description on Linux reads them: tilt, turn, then row by row.
described() {
    local text="Tilted $1°, turned $2°." row column
    for row in 0 1 2 3 4; do
        text+=" Row $((row + 1)):"
        for column in 0 1 2 3 4; do
            text+=" ${heights[row * 5 + column]}"
        done
        text+="."
    done
    printf '%s' "$text"
}
steps=RRU      # pressed one at a time: turned 10°, tilted 5°
burst=RRRRUUU  # then all at once: turned 30°, tilted 20°
start=$(described 0 0)
end=$(described 20 30)

cd "$work" || exit 1
# Not a job of this shell's: wine ends it below, and the shell need not report that.
(wine "$editor" design.txt >"$work/editor.log" 2>&1 &)
printf "%s" "$end" | timeout 120 wine "$client" "$steps" "$burst" >"$work/client.log" 2>&1
client_status=$?
tr -d '\r' <"$work/client.log" >"$work/read.txt"
cat "$work/read.txt"
[ "$client_status" = 0 ] || fail "the client ended with status $client_status"
wineserver -k 2>/dev/null
wineserver -w

read_value() { sed -n "s/^$1: //p" "$work/read.txt"; }
expect() {
    [ "$(read_value "$1")" = "$2" ] || fail "$1 is '$(read_value "$1")', not '$2'"
}
expect "start name" "Columns"
expect "start role" "40" # ROLE_SYSTEM_GRAPHIC
expect "start description" "$start"
expect "end name" "Columns"
expect "end description" "$end"

# Each slider by its label. Their role and value are the system's own object's, printed only:
# wine's is a plain client object, with no value.
expect "sliders" "25"
expected_sliders=$(for k in $(seq 0 24); do echo "Column ($((k / 5 + 1)), $((k % 5 + 1)))"; done)
[ "$(read_value slider | sed 's/ | .*//')" = "$expected_sliders" ] ||
    fail "the sliders are named: $(read_value slider | sed 's/ | .*//' | paste -sd';')"

# A frame with the same words tells nothing; each key handled alone is told once; a burst at
# least once, and no more often than a key.
expect "changes for the click" "0"
expect "changes for the stepped keys" "${#steps}"
changes=$(read_value "changes for the burst")
[ -n "$changes" ] && [ "$changes" -ge 1 ] && [ "$changes" -le ${#burst} ] ||
    fail "${changes:-no} description changes told for a burst of ${#burst} keys"
expect "other changes" "0"

[ "$failed" = 0 ] && echo "MSAA: the view and the sliders read as on Linux; each new description told"
exit "$failed"

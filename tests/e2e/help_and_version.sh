#!/usr/bin/env bash
# --help and --version answer on standard output with no display at all:
#   help_and_version.sh PROGRAM VERSION MANUAL_PAGE
# The usage is the manual page's synopsis as man shows it; every other argument is a file's name,
# so the program goes on to the toolkit, which finds no display.
set -u
program=$1
version=$2
page=$3
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

run() {
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$program" "$@" >"$out" 2>"$err"
}

synopsis=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -E UTF-8 -l "$page" 2>/dev/null |
    awk '/^[A-Z]/ { inside = $0 == "SYNOPSIS"; next }
         inside && NF { sub(/^ */, ""); gsub(/  */, " "); print }')
[ -n "$synopsis" ] || fail "$(basename "$page") shows no synopsis"

for args in "--help" "--display :9 --help" "--class tevun --help a.txt"; do
    # shellcheck disable=SC2086 # the words are the arguments
    run $args
    status=$?
    usage=$(sed '1s/^usage: //; s/^ *//' "$out")
    [ "$status" -eq 0 ] || fail "$args: exit status $status"
    [ -s "$err" ] && fail "$args: standard error says: $(cat "$err")"
    [ "$usage" = "$synopsis" ] || fail "$args: the usage"$'\n'"$(cat "$out")"$'\n'"is not the synopsis"$'\n'"$synopsis"
done

run --version
status=$?
[ "$status" -eq 0 ] || fail "--version: exit status $status"
[ "$(cat "$out")" = "tevun-editor $version" ] || fail "--version says '$(cat "$out")', not 'tevun-editor $version'"
[ -s "$err" ] && fail "--version: standard error says: $(cat "$err")"

for args in "--help" "--version"; do
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$program" "$args" >/dev/full 2>/dev/null
    status=$?
    [ "$status" -eq 1 ] || fail "$args into a full disk: exit status $status, not 1"
done

# Names of files: the window would open, so without a display the toolkit's message.
for args in "-- --help" "-- --version" "a.txt --help" "-h" "-v" "--help=yes" "--versions"; do
    # shellcheck disable=SC2086
    run $args
    status=$?
    if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
        fail "$args: exit status $status"
    fi
    [ -s "$out" ] && fail "$args: standard output says: $(cat "$out")"
    grep -q 'Unable to initialize GTK+, is DISPLAY set properly?$' "$err" ||
        fail "$args: not the toolkit's message but: $(cat "$err")"
done

[ "$failed" -eq 0 ] && echo "ok: --help and --version without a display, and every other argument a file"
exit "$failed"

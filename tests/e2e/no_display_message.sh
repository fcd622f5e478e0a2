#!/usr/bin/env bash
# With no X server to reach, the program ends at once with the toolkit's one-line message and a
# failure status, whatever backend the environment asks GTK for.
set -u
program=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT

failed=0
for backend in "" wayland x11; do
    env -u DISPLAY -u WAYLAND_DISPLAY GDK_BACKEND="$backend" timeout 20 "$program" 2>"$err" >/dev/null
    status=$?
    lines=$(wc -l <"$err")
    if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
        echo "FAIL: GDK_BACKEND='$backend': exit status $status"
        failed=1
    fi
    if [ "$lines" -ne 1 ] || ! grep -q 'Unable to initialize GTK+, is DISPLAY set properly?$' "$err"; then
        echo "FAIL: GDK_BACKEND='$backend': expected the one-line message, got:"
        cat "$err"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "ok: no X server: the one-line message and a failure status"
exit "$failed"

#!/usr/bin/env bash
# The built program opens its window without a word on standard error, and a close request
# from the window manager ends it with status 0.
set -u
program=$1
close_window=$2
python=${3:-python3}
here=$(dirname "$0")
err=$(mktemp)
trap 'rm -f "$err"' EXIT

"$program" 2>"$err" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tevun Editor$' | head -n 1)
if [ -z "$window" ]; then
    echo "FAIL: no window titled 'Tevun Editor' appeared"
    kill "$pid" 2>/dev/null
    exit 1
fi
# Wait until the view shows all 25 columns, so drawing problems reach standard error too.
if ! PYTHONPATH="$here" "$python" -c '
import sys
import xsession as x
view = x.poll("the view'"'"'s own X window", lambda: x.largest_child(sys.argv[1]))
x.poll("the view to show all 25 columns", lambda: x.Columns(x.screenshot(), view).all_visible())
' "$window"; then
    echo "FAIL: the window never showed its columns"
    kill "$pid" 2>/dev/null
    exit 1
fi

geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
"$close_window" "$window"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program is still running after its window was closed"
    kill "$pid"
    exit 1
fi
wait "$pid"
status=$?

failed=0
if [ "$geometry" != "800x680" ]; then
    echo "FAIL: window geometry is '$geometry', expected 800x680"
    failed=1
fi
if [ "$status" -ne 0 ]; then
    echo "FAIL: exit status $status"
    failed=1
fi
if [ -s "$err" ]; then
    echo "FAIL: the program wrote to standard error:"
    cat "$err"
    failed=1
fi
[ "$failed" -eq 0 ] && echo "ok: window shown at 800x680, closed with status 0, nothing on stderr"
exit "$failed"

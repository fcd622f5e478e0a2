#!/usr/bin/env bash
# Opens the editor on the sample design, turns the view a little and saves a screenshot.
# Run under a virtual display: `make screenshot`.
set -eu
program=$1
output=$2

"$program" data/sample-heights.txt &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tevun Editor$' | head -n 1)
sleep 1

# Drag over the view: up to tilt it, right to spin it.
xdotool mousemove 520 400 mousedown 1
for step in $(seq 1 12); do
    xdotool mousemove $((520 + step * 5)) $((400 - step * 8))
    sleep 0.02
done
xdotool mouseup 1
xdotool mousemove 790 670 # out of the way of hover highlights and tooltips
sleep 0.5
import -window "$window" "$output"
echo "wrote $output"

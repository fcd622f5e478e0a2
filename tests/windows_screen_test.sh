#!/usr/bin/env bash
# The view as a person sees it under wine, on the display given:
# windows_screen_test.sh EDITOR.exe SCREEN-PROBE.exe HEIGHT-FILE
# The editor is started with the height file, and a screenshot of the X screen (not a read-back
# through GL) must show every column's top in its face colour inside the view's rectangle.
#
# wine 8 shows no GL child window's frames at all on this X server: it renders them into an
# off-screen X window and, at SwapBuffers, copies that onto the X drawable of the window's device
# context, which it leaves at 0 for a child window, so the copy fails (X error BadDrawable on
# CopyArea, seen with WINEDEBUG=+x11drv) and the screen stays black. Whether that holds is
# measured first, on a plain Windows program with a GL child window cleared to red; where it
# holds, the editor's frames are looked for in that off-screen window instead, and the check of
# the screen is skipped with the measurement as its reason.
# shellcheck disable=SC2317 # the checks below are called through until_empty
set -u
editor=$(realpath "$1")
probe=$(realpath "$2")
heights=$(realpath "$3")

work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT

# Away from every window: no hover outline, no tooltip.
xdotool mousemove 10 1190

# The screen's (or the window's) pixels inside X Y WIDTH HEIGHT, one "red green blue" a line.
pixels() {
    import -window "${5:-root}" -crop "${3}x${4}+${1}+${2}" +repage -depth 8 txt:- |
        sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# Reads "row column red green blue" for each column from $work/faces, then pixels: names the
# columns whose face colour (within 2 in each channel) covers fewer than 30 pixels.
missing_tops() {
    awk 'NR == FNR {
             name = "(" $1 + 1 ", " $2 + 1 ")"
             names[++n] = name
             for (dr = -2; dr <= 2; dr++)
                 for (dg = -2; dg <= 2; dg++)
                     for (db = -2; db <= 2; db++)
                         cell[($3 + dr) " " ($4 + dg) " " ($5 + db)] = name
             next
         }
         ($0 in cell) { count[cell[$0]]++ }
         END { for (i = 1; i <= n; i++) if (count[names[i]] < 30) printf "%s ", names[i] }' \
        "$work/faces" -
}

# Polls `$@` for up to 20 s until it prints nothing; leaves its last output in $last.
until_empty() {
    local deadline=$((SECONDS + 20))
    while last=$("$@") && [ -n "$last" ] && [ $SECONDS -lt $deadline ]; do
        sleep 0.5
    done
    [ -z "$last" ]
}

# --- Does this wine show a GL child window's frames at all? -----------------------------------
wineserver -k 2>/dev/null
wine "$probe" child >"$work/child" 2>/dev/null &
timeout 60 xdotool search --sync --onlyvisible --name '^Tevun GL child probe$' >/dev/null
until_empty sh -c "[ -s '$work/child' ] || echo waiting" || {
    echo "FAIL: the probe's GL child window did not come up"
    exit 1
}
read -r cx cy cw ch < <(tr -d '\r' <"$work/child")
not_red() { pixels $((cx + cw / 2)) $((cy + ch / 2)) 1 1 | grep -vx '255 0 0'; }
if until_empty not_red; then
    child_shown=1
else
    child_shown=0
    red_shown=$last
    echo "a plain program's GL child window, cleared to red, shows '$red_shown' on the screen"
fi
wineserver -k
wait

# --- The editor with a grid --------------------------------------------------------------------
wine "$editor" "$heights" >/dev/null 2>&1 &
timeout 60 xdotool search --sync --onlyvisible --name '^Tevun Editor$' >/dev/null
until_empty sh -c "wine '$probe' view >'$work/view' 2>/dev/null || echo waiting" || {
    echo "FAIL: no view in a window named Tevun Editor"
    exit 1
}
tr -d '\r' <"$work/view" | tail -n +2 >"$work/faces"
read -r vx vy vw vh < <(tr -d '\r' <"$work/view")
echo "the view is at ($vx, $vy), $vw x $vh"
tops_on_screen() { pixels "$vx" "$vy" "$vw" "$vh" | missing_tops; }
if until_empty tops_on_screen; then
    echo "ok: every column's top shows in its face colour on the screen, where the view is"
    exit 0
fi
echo "columns whose top the screen does not show: $last"
if [ "$child_shown" -eq 1 ]; then
    echo "FAIL: this wine shows a GL child window's frames, but not the view's"
    exit 1
fi

# wine's off-screen window for the view: the one child, of the view's size, of an unmapped
# 1 x 1 window at (-1, -1).
offscreen=$(xwininfo -root -tree | awk -v size="${vw}x${vh}+0+0" 'index($0, size) && / \+-1\+-1$/ { print $1; exit }')
[ -n "$offscreen" ] || {
    echo "FAIL: no off-screen X window of the view's size"
    exit 1
}
tops_offscreen() { pixels 0 0 "$vw" "$vh" "$offscreen" | missing_tops; }
if ! until_empty tops_offscreen; then
    echo "FAIL: columns whose top the view's frames lack: $last"
    exit 1
fi
echo "SKIP: the screen check, as this wine shows no GL child window's frames: a plain" \
    "program's GL child, cleared to red and swapped, showed '$red_shown' on the screen (wine" \
    "copies it at SwapBuffers onto its device context's X drawable, which is 0 for a child" \
    "window: BadDrawable on CopyArea). The view's frames, read from wine's off-screen window" \
    "$offscreen, show every column's top."
exit 0

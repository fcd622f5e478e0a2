#!/usr/bin/env python3
"""What a person does with the editor, done through the X server, checked on the screen.

usage: user_scenarios.py SCENARIO PROGRAM CLOSE-WINDOW-HELPER
"""

import math
import os
import sys

import xsession as x
from xsession import CELLS, Failure

# The Max tool's picture: three full-height columns, black outline, light grey inside.
MAX_PICTURE = [" " * 16, " XXXX XXXX XXXX "] + [" X..X X..X X..X "] * 13 + [" " * 16]
BLACK, LIGHT_GREY = (0, 0, 0), (0xC0, 0xC0, 0xC0)

MID_HEIGHT = 9  # what every column holds when no file is named


def checker_heights():
    """19 where row + column is even, 0 elsewhere: every column differs from the start-up 9."""
    return {(r, c): 19 if (r + c) % 2 == 0 else 0 for (r, c) in CELLS}


def height_file(heights):
    return "".join(f"{heights[cell]}\r\n" for cell in CELLS).encode()


def expect(condition, message):
    if not condition:
        raise Failure(message)


def near(a, b, tolerance):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


# ---- what the screen shows: tools and sliders ----------------------------------------------------


def max_tool_corners(image, above_y):
    """Top-left corners of the Max tool's picture, searched for above the view."""
    marks = [(dx, dy, ch) for dy, line in enumerate(MAX_PICTURE) for dx, ch in enumerate(line) if ch != " "]
    found = []
    for y in range(0, above_y - 16):
        for x0 in range(0, image.width - 16):
            if all(
                near(image.pixel(x0 + dx, y + dy), BLACK if ch == "X" else LIGHT_GREY, 12) for dx, dy, ch in marks
            ):
                found.append((x0, y))
    return found


def toolbar_pictures(image, max_corner):
    """Horizontal extents of the pictures in the toolbar row, left to right (separators are thin)."""
    x_max, y_max = max_corner
    background = image.pixel(x_max, y_max)  # a transparent pixel of the Max picture
    busy = [
        any(not near(image.pixel(xx, yy), background, 24) for yy in range(y_max, y_max + 16))
        for xx in range(image.width)
    ]
    runs, start = [], None
    for xx, b in enumerate(busy + [False]):
        if b and start is None:
            start = xx
        elif not b and start is not None:
            runs.append((start, xx))
            start = None
    return [r for r in runs if r[1] - r[0] >= 8]


def file_tools(view):
    """Centres of the Open, Save and Max tools: Open and Save are the two pictures left of the
    separator before Max. The view's X window can show its first frame before GTK has painted
    the toolbar, so the screen is read again until the whole toolbar is there."""
    seen = []

    def attempt():
        image = x.screenshot()
        corners = max_tool_corners(image, view[1])
        before_max = []
        if len(corners) == 1:
            before_max = [r for r in toolbar_pictures(image, corners[0]) if r[1] <= corners[0][0]]
        seen[:] = [corners, before_max]
        return (corners[0], before_max) if len(corners) == 1 and len(before_max) == 2 else None

    try:
        corner, ((o0, o1), (s0, s1)) = x.poll("the toolbar's pictures", attempt, seconds=10, interval=0.2)
    except Failure:
        corners, before_max = seen
        expect(len(corners) == 1, f"expected the Max tool's picture once in the toolbar, found it at {corners}")
        raise Failure(f"expected two tools (Open, Save) left of Max, found {before_max}")
    y = corner[1] + 8
    return ((o0 + o1) // 2, y), ((s0 + s1) // 2, y), (corner[0] + 8, y)


def is_highlight(p):
    return p[2] > 200 and p[0] < 100  # the slider's blue value bar


def sliders(image, view):
    """For each slider, top to bottom: (centre y, start of its value bar, end of its value bar,
    right end of its trough)."""
    found, band = [], []
    for y in range(view[1], view[3]):
        xs = [xx for xx in range(0, view[0]) if is_highlight(image.pixel(xx, y))]
        if xs:
            band.append((y, xs[0], xs[-1]))
        elif band:
            yc = band[len(band) // 2][0]
            bar0 = min(b[1] for b in band)
            bar1 = max(b[2] for b in band)
            background = image.pixel(bar0 - 3, yc)
            trough_end, quiet = bar1, 0
            for xx in range(bar1 + 1, view[0]):  # past the knob to the first stretch of panel
                if near(image.pixel(xx, yc), background, 2):
                    quiet += 1
                    if quiet == 4:
                        break
                else:
                    trough_end, quiet = xx, 0
            found.append((yc, bar0, bar1, trough_end))
            band = []
    return found


def sliders_shown(view):
    """The 25 sliders, once the slider pane is painted (like the toolbar, it may come after the
    view's first frame)."""

    def attempt():
        found = sliders(x.screenshot(), view)
        return found if len(found) == 25 else None

    return x.poll("25 sliders on the screen", attempt, seconds=10, interval=0.2)


# ---- scenarios -------------------------------------------------------------------------------------


def expect_checker(after, before, what):
    """The columns checker_heights() raises stand taller than at the start-up 9, the others lower."""
    heights = checker_heights()
    for cell in CELLS:
        grown = after.area[cell] / before.area[cell]
        if heights[cell] > MID_HEIGHT:
            expect(grown > 1.15, f"{what}: column {cell} at 19 should look bigger than at 9: area x{grown:.2f}")
        else:
            expect(grown < 0.9, f"{what}: column {cell} at 0 should look smaller than at 9: area x{grown:.2f}")


def start_with_file_shows_its_columns(session):
    """A height file named on the command line is what the view shows first."""
    plain = session.start()
    _, before = plain.first_frame()
    expect(plain.close() == 0, "the program without a file did not exit with 0")

    path = session.path("checker.txt")
    with open(path, "wb") as f:
        f.write(height_file(checker_heights()))
    editor = session.start(path)
    _, after = editor.first_frame()
    expect_checker(after, before, "started with the file")
    expect(editor.close() == 0, "the program did not exit with 0")


def first_argument_is_the_name_typed(session):
    """The first argument names the file loaded, byte for byte: a name that is not UTF-8 before
    another file, a UTF-8 name under the C locale, and after `--` a file named `--help`."""
    plain = session.start()
    _, before = plain.first_frame()
    expect(plain.close() == 0, "the program without a file did not exit with 0")

    folder = os.fsencode(session.dir)
    not_utf8 = os.path.join(folder, b"\xff\xfe-bad.txt")
    other = os.path.join(folder, b"second.txt")
    accented = os.path.join(folder, "\u00e9\u540d.txt".encode())  # é名.txt
    like_an_option = os.path.join(folder, b"--help")
    for path in (not_utf8, accented, like_an_option):
        with open(path, "wb") as f:
            f.write(height_file(checker_heights()))
    # The second file's columns are the other way round: loading it would show.
    with open(other, "wb") as f:
        f.write(height_file({cell: 19 - h for cell, h in checker_heights().items()}))

    for what, args, env in (
        ("a name that is not UTF-8, then another file", (not_utf8, other), None),
        ("a UTF-8 name under LC_ALL=C", (accented,), {"LC_ALL": "C"}),
        ("-- --help in the file's folder", ("--", "--help"), None),
    ):
        editor = session.start(*args, env_extra=env, cwd=session.dir)
        _, after = editor.first_frame()
        expect_checker(after, before, what)
        expect(editor.close() == 0, f"{what}: the program did not exit with 0")


def class_option_keeps_the_theme(session):
    """GTK's --class with a value that is not ASCII, under LC_ALL=C and C.UTF-8: the window looks
    as with --class abc, and GTK says nothing."""
    path = session.path("checker.txt")
    with open(path, "wb") as f:
        f.write(height_file(checker_heights()))

    def settled_screen():
        """The screen once two screenshots in a row agree."""
        last = [x.screenshot()]

        def same_again():
            now = x.screenshot()
            same = now.data == last[0].data
            last[0] = now
            return now if same else None

        return x.poll("the window to settle", same_again, interval=0.2)

    plain = session.start("--class", "abc", path)
    plain.first_frame()
    reference = settled_screen()
    expect(plain.close() == 0, "with --class abc: the program did not exit with 0")

    for locale in ("C", "C.UTF-8"):
        editor = session.start("--class", "\u00e9\u540d", path, env_extra={"LC_ALL": locale})
        editor.first_frame()
        try:
            x.poll(f"under {locale}, the window as with --class abc", lambda: x.screenshot().data == reference.data)
        except Failure:
            raise Failure(f"under {locale}: the window with --class \u00e9\u540d differs from --class abc's")
        expect("Gtk-" not in editor.stderr(), f"under {locale}: GTK complained: {editor.stderr()!r}")
        expect(editor.close() == 0, f"under {locale}: the program did not exit with 0")


def max_then_save_writes_the_file(session):
    """Max, then Save through the file chooser with a typed path: 25 lines of 19, CR LF."""
    editor = session.start()
    _, before = editor.first_frame()
    _, save, max_tool = file_tools(editor.view)

    x.click(*max_tool)
    x.park_pointer()
    editor.columns_when(
        "every column to rise to the maximum",
        lambda c: c.all_visible() and all(c.area[cell] > 1.15 * before.area[cell] for cell in CELLS),
    )

    path = session.path("saved/max.txt")
    os.makedirs(os.path.dirname(path))
    x.click(*save)
    chooser = x.wait_window("^Save Height File$")
    x.focus(chooser)
    enter_path("^Save Height File$", path)
    x.poll("the saved file", lambda: os.path.exists(path), seconds=5)
    with open(path, "rb") as f:
        saved = f.read()
    expect(saved == b"19\r\n" * 25, f"the saved file holds {saved!r}")
    expect(editor.close() == 0, "the program did not exit with 0")


def slider_drag_raises_its_column(session):
    """Dragging one slider's knob to the end raises its column, and only its column."""
    editor = session.start()
    _, before = editor.first_frame()
    found = sliders_shown(editor.view)

    target = (1, 2)
    yc, bar0, bar1, trough_end = found[target[0] * 5 + target[1]]
    knob = (bar1 + 6, yc)
    x.drag(knob, (trough_end + 30, yc))
    x.park_pointer()

    image, after = editor.columns_when(
        f"column {target} to rise", lambda c: c.all_visible() and c.area[target] > 1.15 * before.area[target]
    )
    for cell in CELLS:
        if max(abs(cell[0] - target[0]), abs(cell[1] - target[1])) >= 2:
            change = after.area[cell] / before.area[cell]
            expect(abs(change - 1) < 0.01, f"column {cell}, away from the slider's, changed: area x{change:.3f}")
    moved = sliders(image, editor.view)[target[0] * 5 + target[1]]
    expect(
        moved[2] >= trough_end - 14,
        f"the slider's value bar should reach the end of its trough ({trough_end}), ends at {moved[2]}",
    )
    expect(editor.close() == 0, "the program did not exit with 0")


def angle_about(centre, point):
    """Angle of point seen from centre, in degrees, counter-clockwise on the screen."""
    return math.degrees(math.atan2(centre[1] - point[1], point[0] - centre[0]))


def spread(columns):
    xs = [columns.centroid[c][0] for c in CELLS]
    ys = [columns.centroid[c][1] for c in CELLS]
    mx, my = sum(xs) / 25, sum(ys) / 25
    return math.sqrt(sum((v - mx) ** 2 for v in xs) / 25), math.sqrt(sum((v - my) ** 2 for v in ys) / 25)


def view_drag_turns_the_grid(session):
    """A sideways drag spins the grid a quarter of a degree per pixel; an upward drag tilts it."""
    editor = session.start()
    _, before = editor.first_frame()
    centre = before.centroid[(2, 2)]
    corners = [(0, 0), (0, 4), (4, 0), (4, 4)]

    dx = 120  # a quarter of a degree per pixel: 30 degrees
    start = (round(centre[0]) - dx // 2, round(centre[1]))
    x.drag(start, (start[0] + dx, start[1]))
    x.park_pointer()

    def spun(c):
        if not c.all_visible():
            return False
        turn = [
            (angle_about(centre, c.centroid[k]) - angle_about(centre, before.centroid[k]) + 180) % 360 - 180
            for k in corners
        ]
        return all(abs(t - dx / 4) < 3 for t in turn)

    _, turned = editor.columns_when(f"the grid to spin by {dx / 4:.0f} degrees", spun)
    sx, sy = spread(turned)
    expect(abs(sy / sx - 1) < 0.03, f"a spin alone keeps the grid square: spread {sx:.1f} x {sy:.1f}")

    dy = 40  # half a degree per pixel: 20 degrees of tilt, away from the view from above
    start = (round(centre[0]), round(centre[1]) + dy // 2)
    x.drag(start, (start[0], start[1] - dy))
    x.park_pointer()
    editor.columns_when(
        "the grid to tilt (its rows drawing closer on the screen)",
        lambda c: c.all_visible() and spread(c)[1] / spread(c)[0] < 0.97,
    )
    expect(editor.close() == 0, "the program did not exit with 0")


def invalid_file_shows_error_and_keeps_design(session):
    """Opening an invalid file shows the error box; after it the design is what it was."""
    design = session.path("design.txt")
    with open(design, "wb") as f:
        f.write(height_file(checker_heights()))
    # Valid lines before a bad one: any part of them in the grid would show in the view.
    invalid = session.path("invalid.txt")
    with open(invalid, "wb") as f:
        f.write(b"0\r\n0\r\n20\r\n" + b"0\r\n" * 22)

    editor = session.start(design)
    image, _ = editor.first_frame()
    view_before = image.region(editor.view)
    open_tool, _, _ = file_tools(editor.view)

    x.click(*open_tool)
    chooser = x.wait_window("^Open Height File$")
    x.focus(chooser)
    x.key("ctrl+l")  # the location field; the keys typed next go to it, in order
    enter_path("^Open Height File$", invalid)

    box = x.wait_window("^Error$")
    x.focus(box)
    x.key("Tab")
    message = f"{invalid} is not a valid Tevun Height file."
    x.poll(f"the error box's text {message!r} in the PRIMARY selection", lambda: x.primary_selection() == message, 5)
    x.focus(box)
    x.key("Return")
    x.wait_no_window("^Error$")
    x.park_pointer()

    def same_view():
        return x.screenshot().region(editor.view) == view_before

    x.poll("the view to show the design it showed before the failed open", same_view, seconds=5, interval=0.2)
    expect(editor.close() == 0, "the program did not exit with 0")


def enter_path(title, path):
    """Types a path into the chooser's focused field and accepts it. GTK completes the field from
    folders it reads in the background, which in a slow build can end seconds after the typing:
    a completion list can then come up after the look for one and take the Return for itself, or
    change the field's text. So the field is read again before each Return, and another Return
    is pressed only while the chooser is still on the screen, never to whatever comes after it."""
    x.type_text(path)
    for _ in range(3):
        if not x.windows_named(title):
            return
        field_holds(path)
        if x.popup_shown():
            x.key("Return")  # the list takes it and goes
            x.poll("the chooser's completion list to take the Return and close", lambda: not x.popup_shown(), 5)
            continue
        x.key("Return")
        try:
            x.wait_no_window(title)
            return
        except Failure:
            pass  # a list or a completion that came late had the Return
    raise Failure(f"the chooser {title!r} stayed on the screen after three Returns")


def field_holds(path):
    """Makes the focused field hold path, typing it again over a late completion's change.
    Selecting the field's text puts it in the PRIMARY selection, where it is read."""
    timeouts = (3, 3, 5)
    for attempt, timeout in enumerate(timeouts, 1):
        x.key("ctrl+a")
        try:
            x.poll(f"the chooser's field to hold {path!r}", lambda: x.primary_selection() == path, timeout)
            return
        except Failure:
            if attempt == len(timeouts):
                raise
            x.type_text(path)  # replaces the selected text


SCENARIOS = {
    "start-with-file": start_with_file_shows_its_columns,
    "max-then-save": max_then_save_writes_the_file,
    "slider-drag": slider_drag_raises_its_column,
    "view-drag": view_drag_turns_the_grid,
    "invalid-open": invalid_file_shows_error_and_keeps_design,
    "first-argument": first_argument_is_the_name_typed,
    "class-option": class_option_keeps_the_theme,
}


def main(argv):
    if len(argv) != 4 or argv[1] not in SCENARIOS:
        print(f"usage: {argv[0]} {{{'|'.join(SCENARIOS)}}} PROGRAM CLOSE-WINDOW-HELPER", file=sys.stderr)
        return 2
    return x.run_scenario(x.Session(argv[2], argv[3]), SCENARIOS[argv[1]])

if __name__ == "__main__":
    sys.exit(main(sys.argv))

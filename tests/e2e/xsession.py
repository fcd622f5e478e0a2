"""Drives the built editor through the X server as a person would, and reads what the screen shows.

Only the standard library: input goes through xdotool (XTest), screenshots through ImageMagick's
`import`, the PRIMARY selection through xclip. Every wait polls against a deadline.
"""

import os
import re
import shutil
import subprocess
import tempfile
import time

SCREEN_W, SCREEN_H = 1280, 1024
PARK = (SCREEN_W - 20, SCREEN_H - 20)  # away from every window: no hover, no tooltip


class Failure(Exception):
    pass


def run(*args, check=True, timeout=10):
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
    if check and result.returncode != 0:
        raise Failure(f"{' '.join(args)} failed: {result.stderr.decode(errors='replace')}")
    return result.stdout.decode(errors="replace")


def poll(what, predicate, seconds=10.0, interval=0.05):
    """Calls predicate until it returns something truthy; fails with `what` at the deadline."""
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {seconds:.0f} s waiting for {what}")
        time.sleep(interval)


# ---- the screen -------------------------------------------------------------------------------


class Image:
    """An RGB picture of the screen, origin at the top left."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i : i + 3])

    def region(self, box):
        """Bytes of the rectangle (x0, y0, x1, y1), x1 and y1 excluded, row by row."""
        x0, y0, x1, y1 = box
        rows = [self.data[3 * (y * self.width + x0) : 3 * (y * self.width + x1)] for y in range(y0, y1)]
        return b"".join(rows)


def screenshot(width=800, height=680):
    """What the screen shows in the top-left corner, where a frame sits without a window manager."""
    ppm = subprocess.run(
        ["import", "-window", "root", "-crop", f"{width}x{height}+0+0", "+repage", "-depth", "8", "ppm:-"],
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        timeout=20,
        check=True,
    ).stdout
    # P6 header: magic, width, height, maxval, each followed by one white-space byte.
    fields, pos = [], 0
    while len(fields) < 4:
        while ppm[pos : pos + 1].isspace():
            pos += 1
        start = pos
        while not ppm[pos : pos + 1].isspace():
            pos += 1
        fields.append(ppm[start:pos])
    pos += 1
    if fields[0] != b"P6" or fields[3] != b"255":
        raise Failure(f"unexpected screenshot header {fields}")
    w, h = int(fields[1]), int(fields[2])
    return Image(w, h, ppm[pos : pos + 3 * w * h])


# ---- the columns: found by their face colours ---------------------------------------------------

GRID = 5


def cell_colour(row, column):
    s = 0.25 * (row + column)
    if s > 1.0:
        s = 2.0 - s
    rgb = (0.65 * s, 0.25 * (4 - column) * 0.7, row * column * 0.0625 * 0.7)
    return tuple(round(v * 255) for v in rgb)


CELLS = [(r, c) for r in range(GRID) for c in range(GRID)]
_TOLERANCE = 2
_COLOUR_TO_CELL = {}
for _cell in CELLS:
    _r, _g, _b = cell_colour(*_cell)
    for dr in range(-_TOLERANCE, _TOLERANCE + 1):
        for dg in range(-_TOLERANCE, _TOLERANCE + 1):
            for db in range(-_TOLERANCE, _TOLERANCE + 1):
                key = bytes(max(0, min(255, v)) for v in (_r + dr, _g + dg, _b + db))
                _COLOUR_TO_CELL[key] = _cell


class Columns:
    """Area (pixel count), centroid and bounding box of each column's faces inside the view."""

    def __init__(self, image, view):
        count = {cell: 0 for cell in CELLS}
        sx = {cell: 0 for cell in CELLS}
        sy = {cell: 0 for cell in CELLS}
        x0, y0, x1, y1 = image.width, image.height, -1, -1
        vx0, vy0, vx1, vy1 = view
        data, width, lookup = image.data, image.width, _COLOUR_TO_CELL
        for y in range(vy0, vy1):
            row = data[3 * (y * width + vx0) : 3 * (y * width + vx1)]
            for i in range(vx1 - vx0):
                cell = lookup.get(row[3 * i : 3 * i + 3])
                if cell is None:
                    continue
                x = vx0 + i
                count[cell] += 1
                sx[cell] += x
                sy[cell] += y
                x0, y0, x1, y1 = min(x0, x), min(y0, y), max(x1, x), max(y1, y)
        self.area = count
        self.centroid = {c: (sx[c] / count[c], sy[c] / count[c]) for c in CELLS if count[c]}
        self.box = (x0, y0, x1 + 1, y1 + 1) if x1 >= 0 else None

    def all_visible(self, least=30):
        return all(self.area[cell] >= least for cell in CELLS)


# ---- windows and input ------------------------------------------------------------------------


def windows_named(pattern):
    out = run("xdotool", "search", "--onlyvisible", "--name", pattern, check=False)
    return [w for w in out.split()]


def wait_window(pattern, seconds=20.0):
    return poll(f"a window named {pattern!r}", lambda: (windows_named(pattern) or [None])[0], seconds)


def wait_no_window(pattern, seconds=10.0):
    poll(f"the window named {pattern!r} to go", lambda: not windows_named(pattern), seconds)


def popup_shown():
    """Whether a pop-up (a completion list, a menu: an override-redirect window) is on the screen."""
    for line in run("xwininfo", "-root", "-children").splitlines():
        m = re.match(r"\s+(0x[0-9a-f]+) ", line)
        if m:
            info = run("xwininfo", "-id", m.group(1), check=False)
            if "Map State: IsViewable" in info and "Override Redirect State: yes" in info:
                return True
    return False


def pointer():
    """Where the pointer is on the screen."""
    fields = dict(line.split("=", 1) for line in run("xdotool", "getmouselocation", "--shell").split())
    return int(fields["X"]), int(fields["Y"])


def move(x, y):
    """Moves the pointer and returns once the X server has it there. (`--sync` would wait for
    ever for a pointer that is there already.)"""
    if pointer() != (x, y):
        run("xdotool", "mousemove", "--sync", str(x), str(y))


def park_pointer():
    move(*PARK)


def click(x, y):
    run("xdotool", "mousemove", str(x), str(y), "click", "1")


def drag(start, end, steps=12, pause=0.02):
    """Left-button drag through intermediate points, so the toolkit sees motion while pressed.
    The pauses pace the gesture as a hand would; they wait for nothing."""
    move(*start)
    time.sleep(pause)
    run("xdotool", "mousedown", "1")
    for i in range(1, steps + 1):
        x = round(start[0] + (end[0] - start[0]) * i / steps)
        y = round(start[1] + (end[1] - start[1]) * i / steps)
        move(x, y)
        time.sleep(pause)
    run("xdotool", "mouseup", "1")


def focus(window):
    run("xdotool", "windowfocus", "--sync", window)


def type_text(text):
    run("xdotool", "type", "--delay", "15", text, timeout=60)


def key(*names):
    run("xdotool", "key", *names)


def primary_selection():
    return run("xclip", "-o", "-selection", "primary", check=False)


def largest_child(window):
    """(x0, y0, x1, y1) on the screen of the window's largest child: the GL canvas, the one
    widget that GTK gives an X window of its own."""
    best = None
    for line in run("xwininfo", "-children", "-id", window).splitlines():
        m = re.search(r"\)\s+(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+)", line)
        if m:
            w, h, x, y = map(int, m.groups())
            if w * h > 1000 and (best is None or w * h > (best[2] - best[0]) * (best[3] - best[1])):
                best = (x, y, x + w, y + h)
    return best


# ---- the program under test ---------------------------------------------------------------------


class Editor:
    """The built program, started with its own temporary folder, closed as a window manager would."""

    TITLE = "^Tevun Editor$"

    def __init__(self, program, close_window, workdir, args=(), env_extra=None, cwd=None):
        self.close_window = close_window
        self.stderr_path = os.path.join(workdir, f"stderr-{time.monotonic_ns()}.txt")
        env = dict(os.environ, **(env_extra or {}))
        # GTK's file chooser keeps a list of recent files: keep it in our folder, not the user's.
        for var in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            env[var] = os.path.join(workdir, "xdg", var.lower())
            os.makedirs(env[var], exist_ok=True)
        # Its settings too, in memory: without a session bus, the default store tries to start one
        # on each change, that is on each key typed into the chooser.
        env.setdefault("GSETTINGS_BACKEND", "memory")
        park_pointer()
        with open(self.stderr_path, "wb") as err:
            self.process = subprocess.Popen([program, *args], stderr=err, env=env, cwd=cwd)
        self.window = None

    def wait_shown(self):
        self.window = wait_window(self.TITLE)
        self.view = poll("the view's own X window", lambda: largest_child(self.window))

    def columns_when(self, what, predicate, seconds=10.0):
        """Screenshots until the columns satisfy predicate; returns (image, columns)."""

        def attempt():
            image = screenshot()
            columns = Columns(image, self.view)
            return (image, columns) if predicate(columns) else None

        return poll(what, attempt, seconds, interval=0.1)

    def first_frame(self):
        return self.columns_when("the view to show all 25 columns", lambda c: c.all_visible())

    def stderr(self):
        with open(self.stderr_path, "rb") as f:
            return f.read().decode(errors="replace")

    def close(self):
        """Asks the window to close and returns the exit status."""
        run(self.close_window, self.window)
        try:
            return self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise Failure("the program is still running 10 s after its window was asked to close")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class Session:
    """A temporary folder and the editors started in it; everything goes at the end."""

    def __init__(self, program, close_window):
        self.program, self.close_window = program, close_window
        self.dir = tempfile.mkdtemp(prefix="tevun-e2e-")
        self.editors = []

    def path(self, name):
        return os.path.join(self.dir, name)

    def start(self, *args, env_extra=None, cwd=None):
        """Starts the program with these arguments (str or bytes) and these environment variables,
        in this working folder (by default, the one the tests run in)."""
        editor = Editor(self.program, self.close_window, self.dir, args, env_extra, cwd)
        self.editors.append(editor)
        editor.wait_shown()
        return editor

    def cleanup(self):
        for editor in self.editors:
            editor.kill()
        park_pointer()
        shutil.rmtree(self.dir, ignore_errors=True)


def run_scenario(session, scenario):
    """Runs scenario(session) and cleans up; prints ok with the scenario's first doc line, or FAIL
    with what the programs wrote to standard error. Returns the exit status for the test."""
    try:
        scenario(session)
        print(f"ok: {scenario.__doc__}")
        return 0
    except (Failure, OSError, subprocess.SubprocessError) as failure:
        print(f"FAIL: {failure}")
        for editor in session.editors:
            err = editor.stderr()
            if err:
                print("the program's standard error:\n" + err)
        return 1
    finally:
        session.cleanup()

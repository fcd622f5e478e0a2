#!/usr/bin/env python3
"""Files dragged from another program and dropped on the editor's window open as Open would.

usage: dbus-run-session -- /usr/bin/python3 drop_files.py PROGRAM CLOSE-WINDOW-HELPER DRAG-FILES-HELPER

The sliders' values are read over the accessibility bus, as in screen_reader.py.
"""

import os
import subprocess
import sys
import time

import screen_reader as sr
import xsession as x
from xsession import Failure

SOURCE_AT = (1000, 100)  # the drag helper's window, right of the editor's 800 pixels


def height_file(height):
    return "".join(f"{height}\r\n" for _ in range(25)).encode()


def drop(helper, files, target):
    """Drags `files` from the helper's window to `target` on the screen with the pointer."""
    source = subprocess.Popen([helper, str(SOURCE_AT[0]), str(SOURCE_AT[1]), *files], stdout=subprocess.PIPE)
    try:
        x.wait_window("^Drag Files$")
        x.drag((SOURCE_AT[0] + 50, SOURCE_AT[1] + 30), target, steps=20, pause=0.05)
        x.park_pointer()
    finally:
        time.sleep(0.5)  # the helper reports the drag's end before it goes
        source.terminate()
        source.wait()


def check(program, close_window, helper):
    bus = subprocess.Popen(
        ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )
    session = x.Session(program, close_window)
    try:
        os.environ.pop("NO_AT_BRIDGE", None)
        files = {}
        for height in (19, 0, 5, 12):
            files[height] = session.path(f"all-{height}.txt")
            with open(files[height], "wb") as f:
                f.write(height_file(height))
        editor = session.start()
        name = os.path.basename(program)
        app = x.poll(f"the application {name!r} on the accessibility bus", lambda: sr.find_application(name), 20)
        found = x.poll("25 sliders", lambda: (lambda s: s if len(s) == 25 else None)(sr.sliders(app)), 20)

        # Where a person would let go: the sliders, the view, the toolbar, the status bar.
        cases = [
            ("the sliders' pane", (80, 300), [files[19]], 19),
            ("the view", (500, 300), [files[0]], 0),
            ("the toolbar", (400, 15), [files[5]], 5),
            ("the status bar", (400, 670), [files[12]], 12),
            ("the view, two files", (500, 300), [files[19], files[0]], 19),
        ]
        for where, target, dropped, height in cases:
            drop(helper, dropped, target)
            x.poll(
                f"every slider at {height} after a drop on {where}",
                lambda: [sr.value(n) for n in found] == [height] * 25,
            )
        editor.close()
        print("ok: files dropped on the sliders, the view, the toolbar and the status bar open; of two, the first")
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
        bus.terminate()
        bus.wait()


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(f"usage: {sys.argv[0]} PROGRAM CLOSE-WINDOW-HELPER DRAG-FILES-HELPER", file=sys.stderr)
        sys.exit(2)
    sys.exit(check(*sys.argv[1:]))

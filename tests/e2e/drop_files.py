#!/usr/bin/env python3
"""Files dragged from another program and dropped on the editor's window open as Open would.

usage: dbus-run-session -- /usr/bin/python3 drop_files.py PROGRAM CLOSE-WINDOW-HELPER DRAG-FILES-HELPER

The sliders' values are read over the accessibility bus, as in screen_reader.py.
"""

import socket
import subprocess
import sys

import screen_reader as sr
import xsession as x

SOURCE_AT = (1000, 100)  # the drag helper's window, right of the editor's 800 pixels


def height_file(height):
    return "".join(f"{height}\r\n" for _ in range(25)).encode()


def drop(helper, files, target):
    """Drags `files` from the helper's window to `target` on the screen with the pointer."""
    source = subprocess.Popen([helper, str(SOURCE_AT[0]), str(SOURCE_AT[1]), *files])
    try:
        x.wait_window("^Drag Files$")
        x.drag((SOURCE_AT[0] + 50, SOURCE_AT[1] + 30), target, steps=20, pause=0.05)
        x.park_pointer()
    finally:
        try:
            source.wait(timeout=10)  # the helper ends once its drag is over
        except subprocess.TimeoutExpired:
            source.terminate()
            source.wait()


def dropped_files_open(helper):
    def scenario(session):
        """files dropped on the sliders, the view, the toolbar and the status bar open; of two, the first"""
        files = {}
        for height in (19, 0, 5, 12):
            files[height] = session.path(f"all-{height}.txt")
            with open(files[height], "wb") as f:
                f.write(height_file(height))
        editor, _, found = session.start_with_sliders()

        # Where a person would let go: the sliders, the view, the toolbar, the status bar.
        cases = [
            ("the sliders' pane", (80, 300), [files[19]], 19),
            ("the view", (500, 300), [files[0]], 0),
            ("the toolbar", (400, 15), [files[5]], 5),
            ("the status bar", (400, 670), [files[12]], 12),
            ("the view, two files", (500, 300), [files[19], files[0]], 19),
            # A file URI naming another host is no local file, however local its path.
            ("the view, another host's file first", (500, 300),
             [f"file://otherhost{files[5]}", f"file://{socket.gethostname()}{files[0]}"], 0),
            ("the view, through localhost", (500, 300), [f"file://localhost{files[12]}"], 12),
        ]
        for where, target, dropped, height in cases:
            drop(helper, dropped, target)
            x.poll(
                f"every slider at {height} after a drop on {where}",
                lambda: [sr.value(n) for n in found] == [height] * 25,
            )
        editor.close()

    return scenario


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(f"usage: {sys.argv[0]} PROGRAM CLOSE-WINDOW-HELPER DRAG-FILES-HELPER", file=sys.stderr)
        sys.exit(2)
    session = sr.AccessibleSession(sys.argv[1], sys.argv[2])
    sys.exit(x.run_scenario(session, dropped_files_open(sys.argv[3])))

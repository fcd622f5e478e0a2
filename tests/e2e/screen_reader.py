#!/usr/bin/env python3
"""What a screen reader sees of the editor: the accessibility tree over the AT-SPI bus.

usage: dbus-run-session -- /usr/bin/python3 screen_reader.py PROGRAM CLOSE-WINDOW-HELPER [SCENARIO]

SCENARIO is "sliders" (the default) or "view".

Run inside its own D-Bus session, under an X display. Starts the accessibility bus, then the
built program with its accessibility bridge on, and walks the tree as assistive technology does.
"""

import os
import subprocess
import sys

import pyatspi
from gi.repository import GLib

import xsession as x
from xsession import Failure

GRID = 5
TOOLS = [
    ("Open", "Open"),
    ("Save", "Save"),
    ("Max", "Max Heights"),
    ("Med", "Mid Heights"),
    ("Min", "Min Heights"),
    ("Random", "Randomize Heights"),
]


def descendants(node):
    """Every object under node, in the tree's own order (depth first)."""
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def sliders(app):
    return [node for node in descendants(app) if node.getRoleName() == "slider"]


def value(node):
    return round(node.queryValue().currentValue)


class AccessibleSession(x.Session):
    """A session whose editors speak to an accessibility bus of its own."""

    def __init__(self, program, close_window):
        self.bus = subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        os.environ.pop("NO_AT_BRIDGE", None)  # the program must speak to the bus
        super().__init__(program, close_window)

    def start_with_sliders(self, *args):
        """Starts an editor; returns it and its 25 sliders as the bus shows them."""
        editor = self.start(*args)
        name = os.path.basename(self.program)

        def application():
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.name == name:
                    return app
            return None

        app = x.poll(f"the application {name!r} on the accessibility bus", application, 20)
        found = x.poll("25 sliders in the tree", lambda: (lambda s: s if len(s) == 25 else None)(sliders(app)), 20)
        return editor, app, found

    def cleanup(self):
        super().cleanup()
        self.bus.terminate()
        self.bus.wait()


def sliders_are_named(session):
    """25 sliders named 'Column (row, column)' in row order, the tools named; values follow Max"""
    editor, app, found = session.start_with_sliders()
    expected = [f"Column ({k // GRID + 1}, {k % GRID + 1})" for k in range(GRID * GRID)]
    names = [node.name for node in found]
    if names != expected:
        raise Failure(f"slider names in tree order: {names}")
    values = [value(node) for node in found]
    if values != [9] * 25:
        raise Failure(f"slider values at start: {values}, expected all 9")

    # The tools keep their labels as names and their short help as descriptions.
    buttons = [node for node in descendants(app) if node.getRoleName() == "push button"]
    tools = [(node.name, node.description) for node in buttons]
    if tools != TOOLS:
        raise Failure(f"the toolbar's push buttons: {tools}")

    # The Max tool, clicked with the pointer where the tree says it is.
    box = buttons[tools.index(("Max", "Max Heights"))].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x.click(box.x + box.width // 2, box.y + box.height // 2)
    x.park_pointer()
    x.poll("every slider's value to follow the Max preset", lambda: [value(n) for n in found] == [19] * 25)

    names_after = [node.name for node in sliders(app)]
    if names_after != expected:
        raise Failure(f"slider names changed after the preset: {names_after}")

    # A value between two heights, set over the bus, becomes the nearest height in the slider
    # itself, as in the view.
    view = [node for node in descendants(app) if node.name == "Columns"][0]
    heights = [19] * 25
    for k, given, whole in ((0, 4.6, 5), (24, 0.4, 0), (12, 17.5, 18)):
        found[k].queryValue().currentValue = given
        heights[k] = whole

        def settled(k=k, whole=whole):
            view.clear_cache()
            return found[k].queryValue().currentValue == whole and view.description == described(heights)

        try:
            x.poll(f"slider {k} set to {given} over the bus to hold {whole}", settled)
        except Failure:
            raise Failure(
                f"slider {k} set to {given} holds {found[k].queryValue().currentValue!r}; "
                f"the view reads {view.description!r}"
            )
    editor.close()


def described(heights, tilted=0, turned=0):
    rows = " ".join(f"Row {r + 1}: {' '.join(str(h) for h in heights[r * GRID:(r + 1) * GRID])}." for r in range(GRID))
    return f"Tilted {tilted}\u00b0, turned {turned}\u00b0. {rows}"


def view_is_described(session):
    """The view is a focusable object 'Columns' whose description follows presets, keys and undo"""
    editor, app, found = session.start_with_sliders()
    told = []

    def on_change(event):
        if event.source is not None and event.source.name == "Columns":
            told.append(event.source.description)

    pyatspi.Registry.registerEventListener(on_change, "object:property-change:accessible-description")

    def settled(what, node, expected):
        """Waits, with the bus's events handled, until node's description is `expected` and
        listeners have been told so."""

        def check():
            context = GLib.MainContext.default()
            while context.pending():
                context.iteration(False)
            node.clear_cache()
            return node.description == expected and expected in told

        try:
            x.poll(what, check)
        except Failure:
            raise Failure(f"{what}: the description reads {node.description!r}, told {told[-3:]!r}")

    views = [node for node in descendants(app) if node.name == "Columns"]
    if len(views) != 1:
        raise Failure(f"expected one object named 'Columns', found {len(views)}")
    view = views[0]
    if not view.getState().contains(pyatspi.STATE_FOCUSABLE):
        raise Failure("the view cannot take the focus")
    view.clear_cache()
    if view.description != described([9] * 25):
        raise Failure(f"the description at start: {view.description!r}")

    x.focus(editor.window)
    x.key("ctrl+3")  # the Min preset, from the keyboard
    settled("the description after Ctrl+3", view, described([0] * 25))

    found[0].queryComponent().grabFocus()
    x.poll("slider (1, 1) to take the focus", lambda: found[0].getState().contains(pyatspi.STATE_FOCUSED))
    x.key("Right")
    settled("the description after a slider key", view, described([1] + [0] * 24))

    box = view.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x.click(box.x + box.width // 2, box.y + box.height // 2)
    x.poll("the view to take the focus on a click", lambda: view.getState().contains(pyatspi.STATE_FOCUSED))
    x.key("Right", "Up", "shift+Up")
    settled("the description after view keys", view, described([1] + [0] * 24, tilted=6, turned=5))

    x.key("ctrl+z")
    settled("the description after an undo", view, described([0] * 25, tilted=6, turned=5))
    if view.name != "Columns":
        raise Failure(f"the view's name changed: {view.name!r}")
    pyatspi.Registry.deregisterEventListener(on_change, "object:property-change:accessible-description")
    editor.close()


SCENARIOS = {"sliders": sliders_are_named, "view": view_is_described}

if __name__ == "__main__":
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and sys.argv[3] not in SCENARIOS):
        print(f"usage: {sys.argv[0]} PROGRAM CLOSE-WINDOW-HELPER [{'|'.join(SCENARIOS)}]", file=sys.stderr)
        sys.exit(2)
    scenario = SCENARIOS[sys.argv[3] if len(sys.argv) == 4 else "sliders"]
    sys.exit(x.run_scenario(AccessibleSession(sys.argv[1], sys.argv[2]), scenario))

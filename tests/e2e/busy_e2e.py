"""A Read that takes seconds, through the real window and the real pointer:
after a moment the pointer over the window is the busy cursor, no click
gets in until the Read has ended, and the Read ends as it would have.
"""
import os
import tempfile
from contextlib import contextmanager
from pathlib import Path

import pyatspi
from gi.repository import GLib
from Xlib import X, display
from Xlib.ext import xtest

from pointer_cursor import Display as PointerCursor
from window import Program, case, enabled, expect, find, run_cases, slow_to_open, wait_for

PANE_FULL = "RichEdit line insertion error."
# A line read on threads of its own, as long lines are, and too long for
# the pane.
LONG_LINE = 32 * 1024 * 1024
# How long the names file takes to open: the clicks are made while the Read
# waits for it, which no machine is fast enough to end before they are.
SLOW_OPEN = 5


def names_with_a_long_line(folder):
    """Ann, then a line of LONG_LINE bytes, made without writing them."""
    names = Path(folder) / "Names.txt"
    names.write_bytes(b"Ann\n")
    os.truncate(names, 4 + LONG_LINE)


class Pointer:
    """The X pointer, moved and clicked as the mouse does."""

    def __init__(self):
        self.x = display.Display()
        self.cursor = PointerCursor()

    def close(self):
        self.cursor.close()
        self.x.close()

    def move_to(self, node):
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xtest.fake_input(self.x, X.MotionNotify, x=box.x + box.width // 2, y=box.y + box.height // 2)
        self.x.sync()

    def click(self):
        xtest.fake_input(self.x, X.ButtonPress, 1)
        xtest.fake_input(self.x, X.ButtonRelease, 1)
        self.x.sync()

    def busy(self):
        return self.cursor.busy()


@contextmanager
def started_with_pointer(executable, folder):
    """The program started in folder, and the pointer to work it with."""
    program = Program(executable, folder, prefix=slow_to_open(SLOW_OPEN))
    pointer = Pointer()
    try:
        yield program, pointer
    finally:
        pointer.close()
        program.kill()


def refused_press(program, name):
    """A screen reader's press, which the busy window must refuse."""
    try:
        program.buttons[name].queryAction().doAction(0)
    except GLib.GError as refused:
        print(f"ok: the press on {name} is refused: {refused.message}")


def clicks_while_busy(program, pointer):
    """Clicks Read, then Display and AtoZ with the pointer, and presses them
    as a screen reader does, while the Read runs."""
    pointer.move_to(program.buttons["Display"])
    expect("over the window before the Read: the normal cursor", pointer.busy(), False)
    pointer.move_to(program.buttons["Read"])
    pointer.click()
    pointer.move_to(program.buttons["Display"])
    wait_for("the busy cursor over the window", pointer.busy)
    print("ok: the busy cursor over the window once the Read has taken a moment")
    for name in ("Display", "AtoZ"):
        expect(f"{name} is disabled while the Read runs", enabled(program.buttons[name]), False)
        pointer.move_to(program.buttons[name])
        pointer.click()
        refused_press(program, name)
    # Each click has reached the program: the window answers the bus only
    # between two of its events, and does so in their order.
    program.text()
    if not pointer.busy():
        raise AssertionError("the Read ended before the clicks were made: they prove nothing")


@case
def long_read(executable, out):
    with tempfile.TemporaryDirectory() as folder:
        names_with_a_long_line(folder)
        with started_with_pointer(executable, folder) as (program, pointer):
            clicks_while_busy(program, pointer)
            wait_for("the normal cursor again", lambda: not pointer.busy())
            print("ok: the normal cursor again after the Read")
            for name, button in program.buttons.items():
                wait_for(f"{name} enabled again after the Read", lambda button=button: enabled(button))
            expect("the clicks made during the Read: no box", program.box(), None)
            expect("the clicks made during the Read: nothing in the pane", program.text(), "")

            program.press("Display")
            box = wait_for("the box after Display", program.box)
            expect("the Read loaded both lines: the long one too long for the pane", find(box, "label").name,
                   PANE_FULL)
            program.dismiss(box)
            expect("the Read loaded both lines: Ann shown", program.text(), "Ann")
            expect("the exit code after closing the window", program.close(), 0)


@case
def long_read_that_fails(executable, out):
    """The Read's failure, raised on the Read's own thread, reaches the box
    as it does for a Read on the window's."""
    with tempfile.TemporaryDirectory() as folder:
        names_with_a_long_line(folder)
        with open(Path(folder) / "Names.txt", "ab") as more:
            more.write(b"".join(b"\nn%02d" % i for i in range(20)))
        with started_with_pointer(executable, folder) as (program, pointer):
            pointer.move_to(program.buttons["Read"])
            pointer.click()
            wait_for("the busy cursor over the window", pointer.busy)
            box = wait_for("the box after the Read", program.box)
            expect("the box after a long Read of 22 lines", find(box, "label").name,
                   "Too many names: only the first 20 of Names.txt were read.")
            expect("the normal cursor with the box", pointer.busy(), False)
            program.dismiss(box)
            expect("the window takes input again", enabled(program.buttons["Display"]), True)
            expect("the exit code after closing the window", program.close(), 0)


@case
def closed_while_reading(executable, out):
    """The window closed as its close button does, while the Read runs."""
    with tempfile.TemporaryDirectory() as folder:
        names_with_a_long_line(folder)
        with started_with_pointer(executable, folder) as (program, pointer):
            pointer.move_to(program.buttons["Read"])
            pointer.click()
            wait_for("the busy cursor over the window", pointer.busy)
            expect("the exit code after closing the window during the Read", program.close(), 0)


if __name__ == "__main__":
    run_cases(globals())

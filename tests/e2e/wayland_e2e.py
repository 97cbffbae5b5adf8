"""The program on a Wayland desktop, natively, with no X display at all: a
headless compositor of the harness's own, at output scales 1 and 2."""
import os
import re
import shutil
import subprocess
import tempfile
from pathlib import Path

import pyatspi
from gi.repository import GLib

from namelist_e2e import enabled, expect_window_disabled_while
from window import PATIENCE, Program, case, expect, find, run_cases, slow_to_open, wait_for

APP_ID = "io.namelist.namelist"


class Compositor:
    """A headless Weston on a socket of its own, with screenshots allowed."""

    def __init__(self, folder, scale):
        self.socket = f"namelist-e2e-{os.getpid()}-{scale}"
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", f"--socket={self.socket}",
             "--width=1600", "--height=1000", f"--scale={scale}", "--debug", "--idle-time=0"],
            cwd=folder, stdout=subprocess.DEVNULL, stderr=open(Path(folder) / "weston.log", "wb"))
        runtime = Path(os.environ["XDG_RUNTIME_DIR"])
        wait_for("the compositor's socket", lambda: (runtime / self.socket).exists() or self.process.poll() is not None)
        if self.process.poll() is not None:
            raise AssertionError("the compositor did not start: " + (Path(folder) / "weston.log").read_text())

    def screenshot(self, path):
        shots = Path(tempfile.mkdtemp())
        subprocess.run(["weston-screenshooter"], cwd=shots, env={**os.environ, "WAYLAND_DISPLAY": self.socket},
                       check=True, timeout=PATIENCE)
        shutil.move(next(shots.glob("wayland-screenshot-*.png")), path)
        shots.rmdir()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=PATIENCE)


def requests(log):
    """The Wayland requests the program made, as WAYLAND_DEBUG wrote them."""
    return [line.split("-> ", 1)[1] for line in Path(log).read_text(errors="replace").splitlines() if "-> " in line]


def on_wayland(executable, folder, out, scale):
    compositor = Compositor(folder, scale)
    log = Path(folder) / f"wayland-{scale}.log"
    names = Path(folder) / "Names.txt"
    names.write_bytes(b"bob\nBob\nalice\n")
    # A Wayland session as a desktop starts its programs: no DISPLAY to fall
    # back on.
    env = {"WAYLAND_DISPLAY": compositor.socket, "XDG_SESSION_TYPE": "wayland", "WAYLAND_DEBUG": "1"}
    program = Program(executable, folder, prefix=("env", "-u", "DISPLAY", "-u", "XAUTHORITY"), env=env,
                      stderr=open(log, "wb"))
    try:
        made = requests(log)
        expect(f"at scale {scale}: a native window, its app id the desktop entry's name",
               f'set_app_id("{APP_ID}")' in " ".join(made), True)
        expect(f"at scale {scale}: its title", any('set_title("Form1")' in r for r in made), True)
        expect(f"at scale {scale}: drawn at the output's scale, not stretched",
               any(f"set_buffer_scale({scale})" in r for r in made), True)

        # The compositor places windows; the design's size is kept.
        frame = program.frame.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        expect(f"at scale {scale}: the window's size", (frame.width, frame.height), (928, 480))

        program.press("Read")
        program.press("Display")
        program.press("AtoZ")
        expect(f"at scale {scale}: Read, Display, AtoZ", program.text(), "Bob\nalice\nbob")
        compositor.screenshot(Path(out) / f"e2e-wayland-scale{scale}.png")

        names.unlink()
        program.press("Read")
        box = wait_for("the error box", program.box)
        expect(f"at scale {scale}: the box", find(box, "label").name, "File not found.")
        expect_window_disabled_while(program, box)
        compositor.screenshot(Path(out) / f"e2e-wayland-scale{scale}-box.png")
        program.dismiss(box)
        for name, button in program.buttons.items():
            expect(f"at scale {scale}: {name} is enabled again after the box", enabled(button), True)

        # The program has nothing left to show once the compositor goes.
        compositor.stop()
        ended = program.process.wait(timeout=PATIENCE)
        print(f"ok: at scale {scale}: the compositor gone, the program ended (exit code {ended})")
    finally:
        program.kill()
        compositor.stop()


@case("1", "2")
def at_scale(row, executable, out):
    with tempfile.TemporaryDirectory() as folder:
        on_wayland(executable, folder, out, int(row))


@case
def empty_title(executable, out):
    """An executable whose name starts with a full stop gives its boxes an
    empty caption: the compositor is told an empty title, never the name."""
    with tempfile.TemporaryDirectory() as folder:
        empty_title_in(executable, folder)


def empty_title_in(executable, folder):
    compositor = Compositor(folder, 1)
    log = Path(folder) / "wayland-hidden.log"
    renamed = Path(folder) / ".HIDDEN"
    shutil.copy(executable, renamed)
    env = {"WAYLAND_DISPLAY": compositor.socket, "XDG_SESSION_TYPE": "wayland", "WAYLAND_DEBUG": "1"}
    program = Program(str(renamed), folder, prefix=("env", "-u", "DISPLAY", "-u", "XAUTHORITY"), env=env,
                      stderr=open(log, "wb"))
    try:
        program.press("Read")
        box = wait_for("the error box", program.box)
        expect("the box's caption to a screen reader", box.name, "")
        titles = [r[r.index("set_title("):] for r in requests(log) if "set_title(" in r]
        expect("the titles the compositor is told: the window's, then the box's empty one", titles,
               ['set_title("Form1")', 'set_title("")'])
        program.dismiss(box)
    finally:
        program.kill()
        compositor.stop()


@case
def box_owned_while_another_window_has_the_keyboard(executable, out):
    """A screen reader presses Read while another program's window has the
    keyboard: the box is still the program's window's child, so that the
    compositor shows it over the window it disables."""
    with tempfile.TemporaryDirectory() as folder, tempfile.TemporaryDirectory() as elsewhere:
        compositor = Compositor(folder, 1)
        log = Path(folder) / "wayland-owner.log"
        env = {"WAYLAND_DISPLAY": compositor.socket, "XDG_SESSION_TYPE": "wayland", "WAYLAND_DEBUG": "1"}
        prefix = ("env", "-u", "DISPLAY", "-u", "XAUTHORITY")
        program = Program(executable, folder, prefix=prefix, env=env, stderr=open(log, "wb"))
        other = None
        try:
            # Another program's window, shown last, takes the keyboard.
            other = Program(executable, elsewhere, prefix=prefix, env={**env, "WAYLAND_DEBUG": "0"})
            wait_for("the first window to lose the keyboard",
                     lambda: not program.frame.getState().contains(pyatspi.STATE_ACTIVE))
            program.press("Read")
            box = wait_for("the error box", program.box)
            expect("the box says what is wrong", find(box, "label").name, "File not found.")
            made = requests(log)
            toplevels = re.findall(r"new id xdg_toplevel@(\d+)", " ".join(made))
            parents = re.findall(r"xdg_toplevel@(\d+)\.set_parent\(xdg_toplevel@(\d+)\)", " ".join(made))
            expect("the box's window is the child of the program's window", parents,
                   [(toplevels[-1], toplevels[0])])
            program.dismiss(box)
        finally:
            program.kill()
            if other:
                other.kill()
            compositor.stop()


@case
def long_read(executable, out):
    """A Read of seconds: the window takes no press until it has ended, and
    one made meanwhile is not done afterwards. The headless compositor has
    no pointer, so the cursor is seen only on X11 (busy_e2e.py)."""
    with tempfile.TemporaryDirectory() as folder:
        compositor = Compositor(folder, 1)
        names = Path(folder) / "Names.txt"
        names.write_bytes(b"Ann\n")
        os.truncate(names, 4 + 32 * 1024 * 1024)
        env = {"WAYLAND_DISPLAY": compositor.socket, "XDG_SESSION_TYPE": "wayland"}
        program = Program(executable, folder, prefix=("env", "-u", "DISPLAY", "-u", "XAUTHORITY", *slow_to_open(5)),
                          env=env)
        try:
            program.buttons["Read"].queryAction().doAction(0)
            wait_for("the window busy with the Read", lambda: not enabled(program.buttons["Display"]))
            for name in ("Display", "AtoZ"):
                try:
                    program.buttons[name].queryAction().doAction(0)
                except GLib.GError as refused:
                    print(f"ok: the press on {name} is refused: {refused.message}")
            program.settle(program.buttons["AtoZ"])
            expect("presses made during the Read: no box", program.box(), None)
            expect("presses made during the Read: nothing in the pane", program.text(), "")
            program.press("Display")
            box = wait_for("the box after Display", program.box)
            expect("the Read loaded both lines: the long one too long for the pane", find(box, "label").name,
                   "RichEdit line insertion error.")
            program.dismiss(box)
            expect("the Read loaded both lines: Ann shown", program.text(), "Ann")
        finally:
            program.kill()
            compositor.stop()


if __name__ == "__main__":
    run_cases(globals())

"""Driving the real namelist window through the accessibility bus and X."""
import functools
import os
import subprocess
import sys
import time
import traceback

import pyatspi
from gi.repository import Atspi, GLib
from Xlib import X, XK, display, protocol
from Xlib.ext import xtest

# How long one wait may last before it is a failure. A busy machine (other
# builds beside the tests, the sanitizers' own work) makes the program slow,
# never wrong, so no wait ends sooner: a Read of a 256 MiB line in the
# sanitizer build, beside a stress load, keeps the window busy for many
# seconds.
PATIENCE = float(os.environ.get("E2E_PATIENCE", "300"))

# The accessibility bus gives up on a call after 800 ms once a program has
# been up for 15 s (its own defaults), and the program answers only between
# two handlers: a call made while a long one runs must wait for it.
Atspi.set_timeout(int(PATIENCE * 1000), int(PATIENCE * 1000))


# A prefix that starts the program with its names file slow to open, as on a
# disk that must spin up or a share that must wake: each open of Names.txt
# returns only after the given seconds, so that a Read outlasts the moment
# before the window shows it busy however fast the machine reads. strace -D
# leaves the program its own process, with its own id and exit code. The
# sanitizer build's leak check stops the program's threads by tracing them
# itself, which a traced program cannot be: it is left off here alone.
def slow_to_open(seconds):
    sanitizer = ":".join(filter(None, (os.environ.get("ASAN_OPTIONS"), "detect_leaks=0")))
    return ("env", f"ASAN_OPTIONS={sanitizer}",
            "strace", "-D", "-f", "--seccomp-bpf", "-qq", "-o", "/dev/null", "-P", "Names.txt",
            "-e", "trace=openat", "-e", f"inject=openat:delay_exit={int(seconds * 1_000_000)}")


def wait_for(what, condition, timeout=PATIENCE, every=0.05):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(every)


def gone(error):
    """Whether an error of the bus says the node asked no longer exists, as
    when a box closes while it is walked; any other error is the harness's
    or the bus's, and must show as itself."""
    return isinstance(error, GLib.GError) and "Did not receive a reply" not in error.message \
        and "Timeout" not in error.message


def expect(what, actual, wanted):
    if actual != wanted:
        raise AssertionError(f"{what}: got {actual!r}, wanted {wanted!r}")
    print(f"ok: {what}")


def find(node, role, name=None):
    """First node below node (depth first) with this role and, if given, name."""
    if node is None:
        return None  # gone while it was walked (a box closing)
    try:
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
        for i in range(node.childCount):
            hit = find(node.getChildAtIndex(i), role, name)
            if hit:
                return hit
    except GLib.GError as error:
        if gone(error):
            return None
        raise
    return None


def pane_text(pane):
    text = pane.queryText().getText(0, -1).replace("\u2029", "\n")
    return text[:-1] if text.endswith("\n") else text


class ProgramEnded(AssertionError):
    """The program ended before its window showed."""

    def __init__(self, returncode):
        super().__init__(f"the program ended (exit code {returncode}) before its window showed")
        self.returncode = returncode


class Program:
    """The program started in a folder, with its window found on the bus."""

    def __init__(self, executable, folder, prefix=(), env=None, stderr=None):
        self.process = subprocess.Popen([*prefix, executable], cwd=folder, env={**os.environ, **(env or {})},
                                        stderr=stderr)
        try:
            self._find_window()
        except BaseException:
            self.kill()
            raise

    def _find_window(self):
        self.app = wait_for("the program on the accessibility bus", self._app)
        self.frame = wait_for("the main window", lambda: find(self.app, "frame", "Form1"))
        self.buttons = {
            name: wait_for(name, lambda name=name: find(self.frame, "push button", name))
            for name in ("Read", "Display", "AtoZ")
        }
        self.pane = wait_for("the pane", lambda: find(self.frame, "text"))

    def _app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app and app.get_process_id() == self.process.pid:
                    return app
            except GLib.GError as error:
                if not gone(error):
                    raise
        if self.process.poll() is not None:
            raise ProgramEnded(self.process.returncode)
        return None

    def press(self, name):
        """Presses a button as a screen reader does, and returns once its
        handler has run, or opened a box and waits in it."""
        button = self.buttons[name]
        button.queryAction().doAction(0)
        self.settle(button)

    def settle(self, button):
        """Waits out a click begun on button. The press is animated: the
        button shows down, and the handler runs a moment later, just after
        it comes up again. A query is only answered between two handlers,
        so once the button answers that it is up, the handler has run (or
        sits in a box's loop, the box shown)."""
        wait_for(f"{button.name} to be handled", lambda: not pressed(button))
        # Work that takes long goes on after that, the window busy and
        # taking no input until it has ended (or a box it opened shows).
        wait_for(f"{button.name}'s work to end", lambda: enabled(button) or self.box() is not None)

    def text(self):
        return pane_text(self.pane)

    def dismiss(self, box):
        """Presses OK on the box and waits until it is gone."""
        find(box, "push button", "OK").queryAction().doAction(0)
        wait_for("the box to close", lambda: self.box() is None)

    def box(self):
        return find(self.app, "alert")

    def x_window(self, x, title="Form1"):
        window = x_window(x, title)
        if window is None:
            raise StopIteration(f"no window {title!r}")
        return window

    def icons(self):
        """The icon the window shows in task bars and switchers: its images
        by size, each a list of rows of ARGB values."""
        x = display.Display()
        icon = self.x_window(x).get_full_property(x.intern_atom("_NET_WM_ICON"), X.AnyPropertyType)
        images, data = {}, list(icon.value) if icon else []
        while len(data) >= 2:
            width, height = data[0], data[1]
            pixels = data[2:2 + width * height]
            images[(width, height)] = [pixels[row * width:(row + 1) * width] for row in range(height)]
            data = data[2 + width * height:]
        return images

    def close(self, timeout=PATIENCE):
        """Closes the window as the user's close button does."""
        x = display.Display()
        window = self.x_window(x)
        protocols = x.intern_atom("WM_PROTOCOLS")
        delete = x.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        x.flush()
        return self.process.wait(timeout=timeout)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def pressed(node):
    return node.getState().contains(pyatspi.STATE_PRESSED)


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def enabled(node):
    state = node.getState()
    return state.contains(pyatspi.STATE_ENABLED) and state.contains(pyatspi.STATE_SENSITIVE)


def windows(window):
    """window and every window below it."""
    yield window
    for child in window.query_tree().children:
        yield from windows(child)


def x_window(x, title):
    """The first window on the screen with this title, or None."""
    return next((w for w in windows(x.screen().root) if _title(x, w) == title), None)


def mapped_window(x, title):
    """The window with this title that shows on the screen: the toolkit
    keeps unmapped ones of the same name."""
    return next((w for w in windows(x.screen().root)
                 if w.get_attributes().map_state == X.IsViewable and _title(x, w) == title), None)


def shown_windows_of(x, pid):
    """The top-level windows the process pid shows on the screen."""
    found = []
    for window in x.screen().root.query_tree().children:
        try:
            owner = window.get_full_property(x.intern_atom("_NET_WM_PID"), X.AnyPropertyType)
            if owner and owner.value[0] == pid and window.get_attributes().map_state == X.IsViewable:
                found.append(window)
        except Exception:
            pass
    return found


def caption_on_x(x, window):
    """What window managers read as the window's caption: its UTF-8 name as
    text, and the bytes of the old one they fall back on (None where one is
    missing)."""
    utf8 = window.get_full_property(x.intern_atom("_NET_WM_NAME"), x.intern_atom("UTF8_STRING"))
    old = window.get_full_property(x.intern_atom("WM_NAME"), X.AnyPropertyType)
    return (None if utf8 is None else bytes(utf8.value).decode("utf-8", "replace"),
            None if old is None else bytes(old.value))


def frame_of(x, window):
    """The window's ancestor just below the root: the window manager's frame
    around it, once it has one; the window itself otherwise."""
    root = x.screen().root
    while True:
        parent = window.query_tree().parent
        if parent == root:
            return window
        window = parent


def root_position(x, window):
    """Where window stands on the screen."""
    origin = window.translate_coords(x.screen().root, 0, 0)
    return -origin.x, -origin.y


def key(x, name, shift=False):
    """Types one key, as the keyboard would."""
    code = x.keysym_to_keycode(XK.string_to_keysym(name))
    shift_code = x.keysym_to_keycode(XK.string_to_keysym("Shift_L"))
    if shift:
        xtest.fake_input(x, X.KeyPress, shift_code)
    xtest.fake_input(x, X.KeyPress, code)
    xtest.fake_input(x, X.KeyRelease, code)
    if shift:
        xtest.fake_input(x, X.KeyRelease, shift_code)
    x.sync()


def _title(x, window):
    try:
        name = window.get_full_property(x.intern_atom("_NET_WM_NAME"), x.intern_atom("UTF8_STRING"))
        if name:
            return name.value.decode()
        return window.get_wm_name()
    except Exception:
        return None


def screenshot(path):
    subprocess.run(["import", "-window", "root", str(path)], check=True)


# The exit code of a case that does not apply here; CTest shows it skipped.
SKIPPED = 77


class Skipped(Exception):
    """Raised by a case that does not apply here, saying why."""


def case(*rows):
    """Marks a scenario of a harness: CTest runs each as a test of its own,
    e2e.HARNESS.NAME, with a display and a bus of its own, so that one
    failing hides none after it. @case alone marks a function of
    (executable, out); @case("a", "b") a table, whose function takes the
    row first and is run once a row, as NAME.a and NAME.b."""
    if len(rows) == 1 and callable(rows[0]):
        rows[0].case_rows = None
        return rows[0]

    def mark(function):
        function.case_rows = rows
        return function
    return mark


def unsanitized(function):
    """Marks a case that is no test of the program in a sanitizer build:
    CMake registers it there disabled, and it skips when run all the same."""
    @functools.wraps(function)
    def run(*arguments):
        if os.environ.get("E2E_SANITIZED"):
            raise Skipped("no test of the program under the sanitizers")
        return function(*arguments)
    return run


def cases(scope):
    """The cases of a harness by name, each a function of (executable, out)."""
    found = {}
    for name, function in scope.items():
        rows = getattr(function, "case_rows", False)
        if rows is None:
            found[name] = function
        elif rows:
            for row in rows:
                found[f"{name}.{row}"] = lambda executable, out, function=function, row=row: \
                    function(row, executable, out)
    return found


def run_cases(scope):
    """harness.py CASE PROGRAM OUTPUT_FOLDER runs one case; harness.py all
    PROGRAM OUTPUT_FOLDER runs every case in turn, and names each that
    failed."""
    chosen, *arguments = sys.argv[1:]
    every = cases(scope)
    if chosen != "all":
        if chosen not in every:
            raise SystemExit(f"no case {chosen!r} here; the cases: {', '.join(every)}")
        try:
            every[chosen](*arguments)
        except Skipped as why:
            print(f"skipped: {why}")
            sys.exit(SKIPPED)
        return
    failed = []
    for name, function in every.items():
        print(f"== {name}", flush=True)
        try:
            function(*arguments)
        except Skipped as why:
            print(f"skipped: {why}")
        except Exception:
            traceback.print_exc()
            failed.append(name)
    if failed:
        raise SystemExit(f"FAILED: {', '.join(failed)}")

"""Driving the real namelist window through the accessibility bus and X."""
import os
import subprocess
import time

import pyatspi
from Xlib import X, XK, display, protocol
from Xlib.ext import xtest


def wait_for(what, condition, timeout=10.0):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def expect(what, actual, wanted):
    if actual != wanted:
        raise AssertionError(f"{what}: got {actual!r}, wanted {wanted!r}")
    print(f"ok: {what}")


def find(node, role, name=None):
    """First node below node (depth first) with this role and, if given, name."""
    try:
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
        for i in range(node.childCount):
            hit = find(node.getChildAtIndex(i), role, name)
            if hit:
                return hit
    except Exception:
        # A node may vanish while it is walked (a box closing).
        return None
    return None


def pane_text(pane):
    text = pane.queryText().getText(0, -1).replace("\u2029", "\n")
    return text[:-1] if text.endswith("\n") else text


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
        self.app = wait_for("the program on the accessibility bus", self._app, timeout=20)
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
            except Exception:
                pass
        return None

    def press(self, name):
        self.buttons[name].queryAction().doAction(0)
        # The click is animated: the handler runs a little later. A query
        # is only answered once the handler has returned.
        time.sleep(0.3)
        self.app.childCount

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

    def close(self, timeout=10):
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

"""scripts/run with no display: a VNC client gets through with the printed
password, clicks Read and Display, and the frame's close button ends it all;
so does a signal to scripts/run itself, as kill or a closing terminal sends."""
import os
import re
import signal
import socket
import struct
import subprocess
import tempfile
import time
from pathlib import Path

from Cryptodome.Cipher import DES
from Xlib import display

import pyatspi

from window import focused, PATIENCE, case, enabled, expect, find, frame_of, pane_text, pressed, root_position, run_cases, \
    wait_for, windows, x_window


def vnc_response(password, challenge):
    """VNC authentication: the challenge encrypted with DES under the
    password, whose bytes go in with their bits reversed."""
    key = bytes(int(f"{b:08b}"[::-1], 2) for b in password.encode()[:8].ljust(8, b"\0"))
    return DES.new(key, DES.MODE_ECB).encrypt(challenge)


class Vnc:
    def __init__(self, port, password):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=PATIENCE)
        version = self.read(12)
        expect("the VNC server speaks RFB 3.8", version, b"RFB 003.008\n")
        self.sock.sendall(b"RFB 003.008\n")
        types = self.read(self.read(1)[0])
        expect("it asks for a password and nothing less", list(types), [2])
        self.sock.sendall(b"\x02")
        self.sock.sendall(vnc_response(password, self.read(16)))
        expect("the printed password lets us in", struct.unpack(">I", self.read(4))[0], 0)
        self.sock.sendall(b"\x01")  # shared
        width, height = struct.unpack(">HH", self.read(4))
        self.read(16)  # pixel format
        self.read(struct.unpack(">I", self.read(4))[0])  # desktop name
        self.size = (width, height)

    def read(self, count):
        data = b""
        while len(data) < count:
            chunk = self.sock.recv(count - len(data))
            if not chunk:
                raise AssertionError("the VNC server hung up")
            data += chunk
        return data

    def click(self, x, y):
        for buttons in (0, 1, 0):
            self.sock.sendall(struct.pack(">BBHH", 5, buttons, x, y))
            time.sleep(0.05)


def close_button(x, frame):
    """The frame's close button: the rightmost small square in its title bar."""
    top = root_position(x, frame)[1]
    squares = []
    for window in windows(frame):
        shape = window.get_geometry()
        left, at = root_position(x, window)
        if window != frame and 8 <= shape.width <= 40 and shape.width == shape.height and at - top < 40 \
                and window.get_attributes().map_state == 2:
            squares.append((left + shape.width // 2, at + shape.height // 2))
    return max(squares)


def program_on_bus():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app and find(app, "frame", "Form1"):
            return app
    return None


def session_processes(session):
    alive = []
    for entry in Path("/proc").iterdir():
        if entry.name.isdigit():
            try:
                fields = (entry / "stat").read_text().rsplit(")", 1)[1].split()
                if int(fields[3]) == session:
                    alive.append(entry.name)
            except (OSError, IndexError, ValueError):
                pass
    return alive


def commands(session):
    names = set()
    for pid in session_processes(session):
        try:
            names.add(Path(f"/proc/{pid}/comm").read_text().strip())
        except OSError:
            pass
    return names


def refused(screen):
    try:
        display.Display(screen).close()
        return False
    except Exception:
        return True


def cookie_of(session):
    for pid in session_processes(session):
        try:
            if Path(f"/proc/{pid}/comm").read_text().strip() == "namelist":
                environment = Path(f"/proc/{pid}/environ").read_bytes().split(b"\0")
                for variable in environment:
                    if variable.startswith(b"XAUTHORITY="):
                        return variable.split(b"=", 1)[1].decode()
        except OSError:
            pass
    return None


def where_to_look(run):
    for line in run.stdout:
        if line.startswith("run: no display here"):
            return line
        print(f"scripts/run: {line.rstrip()}")
    raise AssertionError(f"scripts/run ended ({run.wait()}) without saying where to look")


def start_run(source, folder):
    """scripts/run started with no display, in a session of its own; answers
    it and what it said: the port, the password and the display."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    run = subprocess.Popen([str(Path(source) / "scripts" / "run")], cwd=folder, env=env,
                           stdout=subprocess.PIPE, text=True, start_new_session=True)
    try:
        said = where_to_look(run)
        print(f"scripts/run said: {said.strip()}")
        found = re.search(r"127\.0\.0\.1:(\d+), password (\S+) \(virtual display (:\d+);", said)
        expect("it names the port, the password and the display", bool(found), True)
    except BaseException:
        end(run)
        raise
    return run, int(found.group(1)), found.group(2), found.group(3)


def connect(run, screen):
    """An X connection to the display of run, with the cookie its program holds."""
    os.environ["DISPLAY"] = screen
    os.environ["XAUTHORITY"] = wait_for("the program's cookie", lambda: cookie_of(run.pid))
    return display.Display(screen)


def end(run):
    """Whatever a failed case leaves running goes."""
    if run.poll() is None:
        os.killpg(run.pid, 9)
        run.wait()
    for pid in session_processes(run.pid):
        try:
            os.kill(int(pid), 9)
        except OSError:
            pass


def expect_all_gone(run, what):
    gone = wait_for(f"the rest of it to end after {what}", lambda: not session_processes(run.pid) or None)
    expect(f"nothing of it is left after {what}", gone, True)


def names_folder():
    folder = tempfile.TemporaryDirectory()
    (Path(folder.name) / "Names.txt").write_bytes(b"Zoe\nadam\n")
    return folder


def centre(node):
    left, top, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return left + width // 2, top + height // 2


@case
def worked_over_vnc(source, out):
    with names_folder() as folder:
        over_vnc(source, folder, out)


def over_vnc(source, folder, out):
    run, port, password, screen = start_run(source, folder)
    try:
        vnc = Vnc(port, password)
        expect("the VNC view is the virtual screen", vnc.size, (1280, 900))

        os.environ["DISPLAY"] = screen
        os.environ["XAUTHORITY"] = os.devnull
        expect("the virtual display turns away a client without its cookie", refused(screen), True)
        # The display lets in only those who hold its cookie: the
        # program's, as this user may read it.
        x = connect(run, screen)
        window = wait_for("the window", lambda: x_window(x, "Form1"))
        frame = frame_of(x, window)
        expect("the window manager framed the window", frame != window, True)
        extents = wait_for("the frame's extents", lambda: window.get_full_property(
            x.intern_atom("_NET_FRAME_EXTENTS"), 0)).value
        expect("the frame has a title bar", extents[2] > 0, True)

        app = wait_for("the program on the accessibility bus", program_on_bus)
        pane = wait_for("the pane", lambda: find(app, "text"))
        read, show = (wait_for(name, lambda: find(app, "push button", name)) for name in ("Read", "Display"))
        # A click in the pane gives the window the keyboard, so that a press
        # on a button shows as the focus moving to it.
        vnc.click(*centre(pane))
        wait_for("the pane to take the focus from a click", lambda: focused(pane))
        # A click made while a Read is busy is lost, as the window takes no
        # input then: Display is clicked once Read's click has been handled
        # (the button up again with the focus) and the window takes input.
        vnc.click(*centre(read))
        wait_for("Read's click to be handled", lambda: focused(read) and not pressed(read) and enabled(read))
        vnc.click(*centre(show))
        wait_for("the names after Read and Display", lambda: pane_text(pane) == "Zoe\nadam")
        print("ok: Read and Display clicked over VNC show the names")
        # For a person to look at: painting has nothing to wait on.
        time.sleep(0.3)
        subprocess.run(["import", "-window", "root", str(Path(out) / "e2e-run-framed.png")], check=True)

        vnc.click(*close_button(x, frame))
        expect("closing the window through its frame ends scripts/run", run.wait(timeout=PATIENCE), 0)
        expect_all_gone(run, "the close")
    finally:
        end(run)


# What stops scripts/run from outside: kill (TERM), an interrupt sent to it
# alone (INT), its terminal going away (HUP). Each must take everything
# down, as closing the window does, and end with the signal's code.
SIGNALS = {"TERM": signal.SIGTERM, "INT": signal.SIGINT, "HUP": signal.SIGHUP}


@case(*SIGNALS)
def stopped_by(row, source, out):
    with names_folder() as folder:
        stopped_by_signal(source, folder, SIGNALS[row])


def stopped_by_signal(source, folder, sent):
    name = sent.name
    run, _, _, screen = start_run(source, folder)
    try:
        x = connect(run, screen)
        wait_for("the window", lambda: x_window(x, "Form1"))
        x.close()
        expect(f"before {name}, scripts/run has the program, the window manager, the VNC server and the display",
               {"namelist", "openbox", "x11vnc", "Xvfb"} <= commands(run.pid), True)
        os.kill(run.pid, sent)
        try:
            code = run.wait(timeout=PATIENCE)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"scripts/run still runs {PATIENCE:.0f} s after {name}, its window still up")
        expect(f"{name} ends scripts/run with 128 + the signal", code, 128 + sent)
        expect_all_gone(run, name)
    finally:
        end(run)


@case
def connection_killed(source, out):
    with names_folder() as folder:
        connection_killed_in(source, folder)


def connection_killed_in(source, folder):
    """The program's X connection cut, as xkill does: the program ends on
    its own with its code, 1, and scripts/run hands that code on."""
    run, _, _, screen = start_run(source, folder)
    try:
        x = connect(run, screen)
        window = wait_for("the window", lambda: x_window(x, "Form1"))
        window.kill_client()
        # Not a round trip: the display may be gone before its answer, as
        # scripts/run stops it once the program has ended.
        x.flush()
        expect("scripts/run ends with the code of a program whose X connection was killed",
               run.wait(timeout=PATIENCE), 1)
        expect_all_gone(run, "the X connection killed")
    finally:
        end(run)


if __name__ == "__main__":
    run_cases(globals())

"""What the program must live through: a writer hammering Names.txt while
Read is pressed a thousand times, no file descriptors left, and its window
destroyed by another client."""
import ctypes
import os
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import Xlib.error
from Xlib import X, display

import pyatspi

from window import focused, PATIENCE, Program, ProgramEnded, case, expect, find, key, mapped_window, run_cases, unsanitized, wait_for


class ReadCounter:
    """Counts how often the program opened Names.txt and closed it unwritten:
    once per Read, whatever the Read then said. Writers are not counted. The
    opens are watched too, only so that no two closes ever stand side by
    side in the queue, where the kernel would merge them into one."""

    IN_CLOSE_NOWRITE = 0x10
    IN_OPEN = 0x20
    IN_NONBLOCK = 0o4000

    def __init__(self, path):
        libc = ctypes.CDLL(None, use_errno=True)
        self.fd = libc.inotify_init1(self.IN_NONBLOCK)
        if self.fd < 0 or libc.inotify_add_watch(self.fd, bytes(path), self.IN_OPEN | self.IN_CLOSE_NOWRITE) < 0:
            raise OSError(ctypes.get_errno(), "inotify")
        self.count = 0

    def poll(self):
        while True:
            try:
                data = os.read(self.fd, 65536)
            except BlockingIOError:
                return self.count
            at = 0
            while at < len(data):
                _, mask, _, length = struct.unpack_from("iIII", data, at)
                self.count += bool(mask & self.IN_CLOSE_NOWRITE)
                at += 16 + length

    def close(self):
        os.close(self.fd)


def storm_of_reads(program, counter, wanted):
    """Enter on the focused Read reads; when a box is up, Enter presses its
    OK. Answers how many Reads were made, once there are as many as wanted,
    the program has ended, or the Reads have stopped coming. With no window
    manager here to hand the keyboard to the window on top, the harness does
    it itself between two bursts of keys."""
    x = display.Display()
    # Focus given to a box that has just gone fails; the next round mends it.
    x.set_error_handler(lambda *_: None)
    boxes, reads, last_read = 0, 0, time.monotonic()
    while reads < wanted and program.process.poll() is None and time.monotonic() - last_read < PATIENCE:
        box = program.box()
        boxes += bool(box)
        on_top = "namelist" if box else "Form1"
        # The window that shows: the toolkit keeps an unmapped one named
        # as the box, which takes no focus.
        window = mapped_window(x, on_top)
        if window is None:
            continue  # the box went in the meantime
        try:
            window.set_input_focus(X.RevertToParent, X.CurrentTime)
        except Xlib.error.XError:
            continue
        for _ in range(20):
            key(x, "Return")
        time.sleep(0.02)
        if counter.poll() > reads:
            reads, last_read = counter.count, time.monotonic()
    print(f"(a box of the writer's was up {boxes} times)")
    return counter.poll()


def settled(program):
    """Waits until the keys still queued have been handled, and no box is
    left up. Keys are handled in the order typed: once a Tab typed after
    them has moved the focus from Read, those before it have been."""
    x = display.Display()
    # Focus given while a box comes or goes is lost; it is given again.
    x.set_error_handler(lambda *_: None)
    read, display_button = program.buttons["Read"], program.buttons["Display"]

    def focus_form():
        window = mapped_window(x, "Form1")
        if window is not None:
            window.set_input_focus(X.RevertToParent, X.CurrentTime)
            x.sync()
        return False

    while True:
        box = program.box()
        if box:
            program.dismiss(box)
            continue
        # A Tab of an earlier round, handled while a box came up, has moved
        # the focus on: the keys before it have been handled too.
        if focused(display_button):
            return
        wait_for("the focus on Read",
                 lambda: focus_form() or focused(read) or focused(display_button) or program.box())
        if program.box() or focused(display_button):
            continue
        key(x, "Tab")
        wait_for("Tab to move the focus on", lambda: focused(display_button) or program.box())
        if not program.box():
            return


@case
def reads_with_a_looping_writer(executable, out, wanted=1000):
    with tempfile.TemporaryDirectory() as folder:
        looping_writer(executable, folder, wanted)


def looping_writer(executable, folder, wanted):
    names = Path(folder) / "Names.txt"
    names.write_bytes(b"Ann\n")
    program = Program(executable, folder)
    counter = ReadCounter(names)
    writer = subprocess.Popen([sys.executable, "-c",
                               "import os, sys\nwhile True: os.close(os.open(sys.argv[1], os.O_WRONLY))", str(names)])
    try:
        reads = storm_of_reads(program, counter, wanted)
        expect(f"the program lives through {reads} Reads with a looping writer", program.process.poll(), None)
        expect(f"at least {wanted} Reads were made", reads >= wanted, True)
        writer.kill()
        writer.wait()
        settled(program)
        program.press("Read")
        program.press("AtoZ")
        expect("the writer gone, Read loads the file", program.text(), "Ann")
        expect("closing ends the program", program.close(), 0)
    finally:
        writer.kill()
        writer.wait()
        counter.close()
        program.kill()


def lowest_free_descriptor(pid):
    used = {int(fd) for fd in os.listdir(f"/proc/{pid}/fd")}
    return next(fd for fd in range(len(used) + 1) if fd not in used)


# The sanitizers' runtime opens descriptors of its own in its checks, so
# running out of them is no test of the program there: the cases about the
# limit on open files are unsanitized.


def cpu_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def painted(x, point):
    """Whether the screen at point shows anything but the bare black root."""
    pixel = x.screen().root.get_image(*point, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
    return any(pixel[:3])


def works_in(program, folder, what):
    """Read reports a missing file in a box, and loads and lists one that is
    there; the window is drawn."""
    names = Path(folder) / "Names.txt"
    names.unlink(missing_ok=True)
    program.press("Read")
    box = wait_for(f"{what}: the box of a Read without Names.txt", program.box)
    expect(f"{what}: the box", find(box, "label").name, "File not found.")
    program.dismiss(box)
    names.write_bytes(b"Zoe\nadam\n")
    program.press("Read")
    program.press("Display")
    expect(f"{what}: Read and Display", program.text(), "Zoe\nadam")
    # Without a window manager the window stands where it asked to; a
    # point inside it, clear of the controls.
    x = display.Display()
    wait_for(f"{what}: the window drawn", lambda: painted(x, (900, 550)))


@case("8", "15", "16", "20", "24", "26", "40")
@unsanitized
def started_under_a_limit(row, executable, out):
    """Under a low limit on open files the program either starts and works,
    or says in one line why it cannot, and ends with a non-zero code; it
    never dies part-way through its start or shows a window it cannot draw."""
    limit = int(row)
    with tempfile.TemporaryDirectory() as folder:
        prefix = ("prlimit", f"--nofile={limit}:{limit}")
        if limit < 16:
            ended = subprocess.run([*prefix, executable], cwd=folder, capture_output=True, text=True,
                                   timeout=PATIENCE)
            said = ended.stderr.strip().splitlines()
            expect(f"under a limit of {limit}: a non-zero exit", ended.returncode != 0, True)
            expect(f"under a limit of {limit}: one line that names the limit, said {said}",
                   len(said) == 1 and "ulimit -n" in said[0], True)
            return
        program = Program(executable, folder, prefix=prefix)
        try:
            works_in(program, folder, f"under a limit of {limit}")
            expect(f"under a limit of {limit}: closing ends the program", program.close(), 0)
        finally:
            program.kill()


@case("address_space_90_mib", "address_space_100_mib", "address_space_120_mib", "address_space_200_mib",
      "data_30_mib", "data_100_mib")
@unsanitized
def started_under_a_memory_limit(row, executable, out):
    """Under a low limit on memory (ulimit -v, ulimit -d) the program either
    starts and works, or says in one line why it cannot and ends with exit
    code 2; it never hangs, crashes or aborts part-way through its start."""
    kind, mib = row.rsplit("_", 2)[0], int(row.rsplit("_", 2)[1])
    option = {"address_space": "--as", "data": "--data"}[kind]
    with tempfile.TemporaryDirectory() as folder, tempfile.TemporaryFile() as said:
        try:
            program = Program(executable, folder, prefix=("prlimit", f"{option}={mib << 20}"), stderr=said)
        except ProgramEnded as ended:
            said.seek(0)
            lines = said.read().decode(errors="replace").strip().splitlines()
            expect(f"under {mib} MiB: the exit code", ended.returncode, 2)
            expect(f"under {mib} MiB: one line that names the limit, said {lines}",
                   len(lines) == 1 and "ulimit -v" in lines[0], True)
            return
        try:
            works_in(program, folder, f"under {mib} MiB")
            expect(f"under {mib} MiB: closing ends the program", program.close(), 0)
        finally:
            program.kill()


@case("3", "6")
@unsanitized
def limit_lowered_while_running(row, executable, out):
    """Another process lowers the running program's limit on open files
    below what it holds: the program neither spins nor loses its window."""
    limit = int(row)
    with tempfile.TemporaryDirectory() as folder:
        (Path(folder) / "Names.txt").write_bytes(b"Zoe\nadam\n")
        program = Program(executable, folder)
        try:
            pid = program.process.pid
            subprocess.run(["prlimit", f"--pid={pid}", f"--nofile={limit}:"], check=True)
            before = cpu_seconds(pid)
            # Not a wait: the span over which the program's use of the
            # processor is measured. A busy machine gives it less, never more.
            time.sleep(2)
            spent = cpu_seconds(pid) - before
            expect(f"lowered to {limit}: idle, not spinning ({spent:.2f} s of CPU in 2 s)", spent < 0.5, True)
            program.press("Read")
            box = program.box()
            if box:
                expect(f"lowered to {limit}: a Read that cannot open the file says why",
                       find(box, "label").name, "Too many open files.")
                program.dismiss(box)
            else:
                program.press("Display")
                expect(f"lowered to {limit}: Read and Display", program.text(), "Zoe\nadam")
            expect(f"lowered to {limit}: the program lives on", program.process.poll(), None)
            expect(f"lowered to {limit}: closing ends the program", program.close(), 0)
        finally:
            program.kill()


def soft_limit(pid):
    line = next(line for line in Path(f"/proc/{pid}/limits").read_text().splitlines()
                if line.startswith("Max open files"))
    return int(line.split()[3])


@case("none-left", "16:16", "6:4096")
@unsanitized
def read_after_limit_lowered(row, executable, out):
    """Another process lowers the running program's limit on open files,
    hard limit and all, until no descriptor is left, or below the number it
    holds: where the hard limit allows, the program raises its own limit
    again, with room left; where it does not, the box's reserve gives way.
    Either way every Read still opens the file, and a box still shows."""
    with tempfile.TemporaryDirectory() as folder:
        (Path(folder) / "Names.txt").write_bytes(b"Zoe\nadam\n")
        program = Program(executable, folder)
        try:
            pid = program.process.pid
            lowest = lowest_free_descriptor(pid)
            limit = f"{lowest}:{lowest}" if row == "none-left" else row
            subprocess.run(["prlimit", f"--pid={pid}", f"--nofile={limit}"], check=True)
            for attempt in ("a first", "a second"):
                program.press("Read")
                box = program.box()
                expect(f"{row} ({limit}): {attempt} Read says nothing", box and find(box, "label").name, None)
            program.press("Display")
            expect(f"{row} ({limit}): Read and Display", program.text(), "Zoe\nadam")
            if row == "6:4096":
                held, soft = len(os.listdir(f"/proc/{pid}/fd")), soft_limit(pid)
                expect(f"{row}: raised again beyond the {held} descriptors held (to {soft})", soft > held, True)
            # What the reserve kept is enough for a box.
            (Path(folder) / "Names.txt").unlink()
            program.press("Read")
            box = wait_for(f"{row}: the box of a Read without Names.txt", program.box)
            expect(f"{row}: the box", find(box, "label").name, "File not found.")
            program.dismiss(box)
            expect(f"{row}: the program lives on", program.process.poll(), None)
            expect(f"{row}: closing ends the program", program.close(), 0)
        finally:
            program.kill()


@case
def window_destroyed(executable, out):
    with tempfile.TemporaryDirectory() as folder:
        program = Program(executable, folder)
        try:
            x = display.Display()
            program.x_window(x).destroy()
            x.sync()
            expect("the window destroyed by another client ends the program",
                   program.process.wait(timeout=PATIENCE), 0)
        finally:
            program.kill()


@case
def box_destroyed(executable, out):
    with tempfile.TemporaryDirectory() as folder:
        box_destroyed_in(executable, folder)


def box_destroyed_in(executable, folder):
    """A box destroyed by another client is a box answered: the window it
    disabled works again."""
    program = Program(executable, folder)
    try:
        program.press("Read")
        wait_for("the box", program.box)
        x = display.Display()
        wait_for("the box on the screen", lambda: mapped_window(x, "namelist")).destroy()
        x.sync()
        wait_for("the box gone", lambda: program.box() is None)
        for name, button in program.buttons.items():
            wait_for(f"{name} enabled again after its box was destroyed",
                     lambda button=button: button.getState().contains(pyatspi.STATE_ENABLED))
        program.press("Read")
        box = wait_for("the box of the next Read", program.box)
        expect("the next Read still reports", find(box, "label").name, "File not found.")
        program.dismiss(box)
        expect("closing ends the program", program.close(), 0)
    finally:
        program.kill()


if __name__ == "__main__":
    run_cases(globals())

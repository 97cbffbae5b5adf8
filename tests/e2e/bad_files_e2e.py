"""Every kind of bad Names.txt, tried through the real window.

For each: the window stays up and answers the next click, the box says what
is wrong where something is, and the pane then shows either the whole new
load or nothing, as a failed load leaves it.
"""
import contextlib
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from window import Program, expect, find, screenshot, wait_for

TOO_MANY = "Too many names: only the first 20 of Names.txt were read."
NOT_FOUND = "File not found."
DENIED = "File access denied."
HELD = "I/O error 32."
PANE_FULL = "RichEdit line insertion error."


class Harness:
    def __init__(self, program, folder):
        self.program = program
        self.names = Path(folder) / "Names.txt"

    def press(self, button, box=None):
        """Presses a button; answers the box's text (pressing OK) or None."""
        self.program.press(button)
        if box is None:
            time.sleep(0.2)
            shown = self.program.box()
            if shown:
                text = find(shown, "label").name
                self.program.dismiss(shown)
                raise AssertionError(f"{button}: unexpected box {text!r}")
            return None
        shown = wait_for(f"a box after {button}", self.program.box, timeout=30)
        text = find(shown, "label").name
        self.program.dismiss(shown)
        return text

    def pane_lines(self):
        text = self.program.text()
        return text.split("\n") if text else []

    def remove(self):
        if self.names.is_symlink() or self.names.is_file() or self.names.is_fifo():
            self.names.unlink()
        elif self.names.is_dir():
            self.names.rmdir()


@contextlib.contextmanager
def held_open_for_writing(path):
    """Another program holds path open for writing while the block runs."""
    hold = "import sys, time; f = open(sys.argv[1], 'a'); print('ready', flush=True); time.sleep(300)"
    writer = subprocess.Popen([sys.executable, "-c", hold, str(path)], stdout=subprocess.PIPE, text=True)
    try:
        writer.stdout.readline()
        yield
    finally:
        writer.kill()
        writer.wait()


def lines(count, prefix="n"):
    return "".join(f"{prefix}{i:05d}\n" for i in range(count)).encode()


def sorted_names(data, count=20):
    return sorted(data.decode().split("\n")[:count])


def case_fails_and_leaves_nothing(h, name, prepare, message):
    h.names.write_bytes(b"old\n")
    h.press("Read")
    h.remove()
    prepare()
    expect(f"{name}: the box", h.press("Read", box=True), message)
    expect(f"{name}: AtoZ answers with an empty list", (h.press("AtoZ"), h.pane_lines()), (None, []))
    h.remove()


def main(executable, out):
    with tempfile.TemporaryDirectory() as folder:
        os.chmod(folder, 0o755)
        # Root reads any file, and may take a lease on any: without these
        # capabilities it meets the permissions as an ordinary user would,
        # and is root for all else.
        program = Program(executable, folder,
                          prefix=["setpriv", "--bounding-set", "-dac_override,-dac_read_search,-lease"])
        h = Harness(program, folder)
        try:
            case_fails_and_leaves_nothing(h, "missing", lambda: None, NOT_FOUND)
            case_fails_and_leaves_nothing(h, "folder", lambda: h.names.mkdir(), DENIED)

            def unreadable():
                h.names.write_bytes(b"secret\n")
                h.names.chmod(0)
            case_fails_and_leaves_nothing(h, "unreadable", unreadable, DENIED)
            case_fails_and_leaves_nothing(h, "FIFO", lambda: os.mkfifo(h.names), DENIED)
            case_fails_and_leaves_nothing(h, "symlink to /dev/zero", lambda: h.names.symlink_to("/dev/zero"), DENIED)

            # Held open for writing by another program.
            h.names.write_bytes(b"Ann\nBob\n")
            with held_open_for_writing(h.names):
                expect("held for writing: the box", h.press("Read", box=True), HELD)
                expect("held for writing: nothing loaded", (h.press("AtoZ"), h.pane_lines()), (None, []))
            h.press("Read")
            h.press("AtoZ")
            expect("held for writing: loads once the writer is gone", h.pane_lines(), ["Ann", "Bob"])

            # Someone else's file, which we may not take a lease on, held
            # open for writing by a program of our own user.
            os.chown(h.names, 65534, 65534)
            h.names.chmod(0o666)
            with held_open_for_writing(h.names):
                expect("another user's file held for writing: the box", h.press("Read", box=True), HELD)
            h.press("Read")
            h.press("AtoZ")
            expect("another user's file: loads once the writer is gone", h.pane_lines(), ["Ann", "Bob"])
            h.remove()

            for count in (21, 10_000):
                data = lines(count)
                h.names.write_bytes(data)
                expect(f"{count} lines: the box", h.press("Read", box=True), TOO_MANY)
                h.press("AtoZ")
                expect(f"{count} lines: the first 20 loaded", h.pane_lines(), sorted_names(data))
            screenshot(Path(out) / "e2e-bad-files.png")

            h.names.write_bytes(b"\x00" * 3 + b"m" * (256 * 1024 * 1024) + b"\n")
            h.press("Read")
            expect("a 256 MiB line: too long for the pane", h.press("AtoZ", box=True), PANE_FULL)
            expect("a 256 MiB line: the pane was cleared", h.pane_lines(), [])
            h.names.write_bytes(b"small\n")
            h.press("Read")
            h.press("AtoZ")
            expect("a 256 MiB line: the next load works", h.pane_lines(), ["small"])

            h.names.write_bytes(b"b\x00c\nA\x00\n")
            h.press("Read")
            h.press("AtoZ")
            expect("NUL bytes: both names, in byte order", h.pane_lines(), ["A\ufffd", "b\ufffdc"])

            h.names.write_bytes(b"\xff\xfeAnn\nZo\xc3\xab\n")
            h.press("Read")
            h.press("AtoZ")
            expect("invalid UTF-8: replacement characters", h.pane_lines(), ["Zo\u00eb", "\ufffd\ufffdAnn"])

            h.names.write_bytes(b"Ann\n")
            h.press("Read")
            h.names.unlink()
            expect("deleted between two Reads: the box", h.press("Read", box=True), NOT_FOUND)
            expect("deleted between two Reads: nothing loaded", (h.press("AtoZ"), h.pane_lines()), (None, []))

            h.names.write_bytes(b"Old\nList\n")
            h.press("Read")
            h.names.write_bytes(b"new\nbetter\nlist\n")
            h.press("Read")
            h.press("AtoZ")
            expect("rewritten between two Reads: the new list", h.pane_lines(), ["better", "list", "new"])

            # Growing while it is read: a writer appends as fast as it can.
            h.names.write_bytes(b"")
            grower = subprocess.Popen(
                [sys.executable, "-c",
                 "import sys\nf = open(sys.argv[1], 'a')\nprint('ready', flush=True)\ni = 0\n"
                 "while True:\n    f.write(f'g{i:09d}\\n'); f.flush(); i += 1",
                 str(h.names)], stdout=subprocess.PIPE, text=True)
            try:
                grower.stdout.readline()
                program.press("Read")
                time.sleep(0.5)
                box = program.box()
                if box:
                    text = find(box, "label").name
                    expect("growing: the box says why", text in (HELD, TOO_MANY), True)
                    program.dismiss(box)
            finally:
                grower.kill()
                grower.wait()
            h.press("AtoZ")
            shown = h.pane_lines()
            whole = len(shown) <= 20 and shown == [f"g{i:09d}" for i in range(len(shown))]
            expect("growing: the whole of a load or nothing", whole, True)

            expect("the exit code after closing the window", program.close(), 0)
        finally:
            program.kill()


if __name__ == "__main__":
    main(*sys.argv[1:])

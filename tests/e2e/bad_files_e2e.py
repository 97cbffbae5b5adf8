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
from pathlib import Path

from window import Program, case, expect, find, run_cases, screenshot, wait_for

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
            # The handler has run: a box it opened is up by now.
            shown = self.program.box()
            if shown:
                text = find(shown, "label").name
                self.program.dismiss(shown)
                raise AssertionError(f"{button}: unexpected box {text!r}")
            return None
        shown = wait_for(f"a box after {button}", self.program.box)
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
    hold = "import sys; f = open(sys.argv[1], 'a'); print('ready', flush=True); sys.stdin.read()"
    writer = subprocess.Popen([sys.executable, "-c", hold, str(path)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              text=True)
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


@contextlib.contextmanager
def harness(executable):
    """The program in a folder of its own, for one case; closing its window
    at the end must end it with exit code 0."""
    with tempfile.TemporaryDirectory() as folder:
        os.chmod(folder, 0o755)
        # Root reads any file, and may take a lease on any: without these
        # capabilities it meets the permissions as an ordinary user would,
        # and is root for all else.
        program = Program(executable, folder,
                          prefix=["setpriv", "--bounding-set", "-dac_override,-dac_read_search,-lease"])
        try:
            yield Harness(program, folder)
            expect("the exit code after closing the window", program.close(), 0)
        finally:
            program.kill()


def unreadable(h):
    h.names.write_bytes(b"secret\n")
    h.names.chmod(0)


# Names.txt that cannot be opened as a file of names: how it is made, and
# what the box says.
UNOPENABLE = {
    "missing": (lambda h: None, NOT_FOUND),
    "folder": (lambda h: h.names.mkdir(), DENIED),
    "unreadable": (unreadable, DENIED),
    "fifo": (lambda h: os.mkfifo(h.names), DENIED),
    "symlink_to_dev_zero": (lambda h: h.names.symlink_to("/dev/zero"), DENIED),
}


@case(*UNOPENABLE)
def unopenable(row, executable, out):
    """The box says why, and a failed load leaves nothing of the one before."""
    prepare, message = UNOPENABLE[row]
    with harness(executable) as h:
        h.names.write_bytes(b"old\n")
        h.press("Read")
        h.remove()
        prepare(h)
        expect(f"{row}: the box", h.press("Read", box=True), message)
        expect(f"{row}: AtoZ answers with an empty list", (h.press("AtoZ"), h.pane_lines()), (None, []))
        h.remove()


@case
def held_for_writing(executable, out):
    with harness(executable) as h:
        h.names.write_bytes(b"Ann\nBob\n")
        with held_open_for_writing(h.names):
            expect("held for writing: the box", h.press("Read", box=True), HELD)
            expect("held for writing: nothing loaded", (h.press("AtoZ"), h.pane_lines()), (None, []))
        h.press("Read")
        h.press("AtoZ")
        expect("held for writing: loads once the writer is gone", h.pane_lines(), ["Ann", "Bob"])


@case
def another_users_file_held_for_writing(executable, out):
    """Someone else's file, which we may not take a lease on, held open for
    writing by a program of our own user."""
    with harness(executable) as h:
        h.names.write_bytes(b"Ann\nBob\n")
        os.chown(h.names, 65534, 65534)
        h.names.chmod(0o666)
        with held_open_for_writing(h.names):
            expect("another user's file held for writing: the box", h.press("Read", box=True), HELD)
        h.press("Read")
        h.press("AtoZ")
        expect("another user's file: loads once the writer is gone", h.pane_lines(), ["Ann", "Bob"])


@case("21", "10000")
def too_many_lines(row, executable, out):
    with harness(executable) as h:
        count = int(row)
        data = lines(count)
        h.names.write_bytes(data)
        expect(f"{count} lines: the box", h.press("Read", box=True), TOO_MANY)
        h.press("AtoZ")
        expect(f"{count} lines: the first 20 loaded", h.pane_lines(), sorted_names(data))
        if count == 10000:
            screenshot(Path(out) / "e2e-bad-files.png")


@case
def line_of_256_mib(executable, out):
    with harness(executable) as h:
        h.names.write_bytes(b"\x00" * 3 + b"m" * (256 * 1024 * 1024) + b"\n")
        h.press("Read")
        expect("a 256 MiB line: too long for the pane", h.press("AtoZ", box=True), PANE_FULL)
        expect("a 256 MiB line: the pane was cleared", h.pane_lines(), [])
        h.names.write_bytes(b"small\n")
        h.press("Read")
        h.press("AtoZ")
        expect("a 256 MiB line: the next load works", h.pane_lines(), ["small"])


# Bytes that are no text of the locale: the file as written, and the pane.
ODD_BYTES = {
    "nul": (b"b\x00c\nA\x00\n", ["A\ufffd", "b\ufffdc"]),
    "invalid_utf8": (b"\xff\xfeAnn\nZo\xc3\xab\n", ["Zo\u00eb", "\ufffd\ufffdAnn"]),
}


@case(*ODD_BYTES)
def odd_bytes(row, executable, out):
    data, shown = ODD_BYTES[row]
    with harness(executable) as h:
        h.names.write_bytes(data)
        h.press("Read")
        h.press("AtoZ")
        expect(f"{row}: every name, with replacement characters, in byte order", h.pane_lines(), shown)


@case
def deleted_between_two_reads(executable, out):
    with harness(executable) as h:
        h.names.write_bytes(b"Ann\n")
        h.press("Read")
        h.names.unlink()
        expect("deleted between two Reads: the box", h.press("Read", box=True), NOT_FOUND)
        expect("deleted between two Reads: nothing loaded", (h.press("AtoZ"), h.pane_lines()), (None, []))


@case
def rewritten_between_two_reads(executable, out):
    with harness(executable) as h:
        h.names.write_bytes(b"Old\nList\n")
        h.press("Read")
        h.names.write_bytes(b"new\nbetter\nlist\n")
        h.press("Read")
        h.press("AtoZ")
        expect("rewritten between two Reads: the new list", h.pane_lines(), ["better", "list", "new"])


@case
def growing_while_read(executable, out):
    """A writer appends as fast as it can while Read runs: the pane shows
    the whole of a load or nothing."""
    with harness(executable) as h:
        h.names.write_bytes(b"")
        grower = subprocess.Popen(
            [sys.executable, "-c",
             "import sys\nf = open(sys.argv[1], 'a')\nprint('ready', flush=True)\ni = 0\n"
             "while True:\n    f.write(f'g{i:09d}\\n'); f.flush(); i += 1",
             str(h.names)], stdout=subprocess.PIPE, text=True)
        try:
            grower.stdout.readline()
            h.program.press("Read")
            box = h.program.box()
            if box:
                text = find(box, "label").name
                expect("growing: the box says why", text in (HELD, TOO_MANY), True)
                h.program.dismiss(box)
        finally:
            grower.kill()
            grower.wait()
        h.press("AtoZ")
        shown = h.pane_lines()
        whole = len(shown) <= 20 and shown == [f"g{i:09d}" for i in range(len(shown))]
        expect("growing: the whole of a load or nothing", whole, True)


if __name__ == "__main__":
    run_cases(globals())

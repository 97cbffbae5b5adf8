"""The program as a user meets it: a real window, real clicks, a real box."""
import sys
import tempfile
from pathlib import Path

from window import Program, expect, find, screenshot, wait_for


def main(executable, out):
    out = Path(out)
    with tempfile.TemporaryDirectory() as folder:
        names = Path(folder) / "Names.txt"
        names.write_bytes(b"bob\r\nBob\r\nalice\r\n<b>x</b>\r\n")
        program = Program(executable, folder)
        try:
            expect("the pane at start", program.text(), "")
            expect("the window shows the program's own icon", (256, 256) in program.icon_sizes(), True)

            program.press("Read")
            expect("the pane after Read", program.text(), "")
            program.press("Display")
            expect("the pane after Display", program.text(), "bob\nBob\nalice\n<b>x</b>")
            program.press("AtoZ")
            expect("the pane after AtoZ", program.text(), "<b>x</b>\nBob\nalice\nbob")
            screenshot(out / "e2e-namelist.png")

            names.unlink()
            program.press("Read")
            box = wait_for("the error box", program.box)
            expect("the box's caption", box.name, "namelist")
            expect("the box's text", find(box, "label").name, "File not found.")
            screenshot(out / "e2e-namelist-error.png")
            program.dismiss(box)

            program.press("Display")
            expect("Display after the failed Read", program.text(), "<b>x</b>\nBob\nalice\nbob")
            program.press("AtoZ")
            expect("AtoZ after the failed Read", program.text(), "")

            expect("the exit code after closing the window", program.close(), 0)
        finally:
            program.kill()


if __name__ == "__main__":
    main(*sys.argv[1:])

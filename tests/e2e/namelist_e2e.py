"""The program as a user meets it: a real window, real clicks, a real box."""
import shutil
import tempfile
from pathlib import Path

import pyatspi
from gi.repository import GLib
from Xlib import display

from window import (Program, caption_on_x, case, enabled, expect, find, run_cases, screenshot, shown_windows_of,
                    wait_for)


def expect_window_disabled_while(program, box):
    """While a box shows, the window can neither be used nor be heard as
    usable; a screen reader's press starts nothing."""
    for name, button in program.buttons.items():
        expect(f"{name} is disabled while the box shows", enabled(button), False)
    shown = program.text()
    for name in ("Display", "Read"):
        try:
            program.buttons[name].queryAction().doAction(0)
        except GLib.GError as refused:
            print(f"ok: the press on {name} is refused: {refused.message}")
        # A press that got through runs its handler a moment later.
        program.settle(program.buttons[name])
    expect("a press while the box shows opens no second box", count(program.app, "alert"), 1)
    expect("a press while the box shows adds nothing to the pane", program.text(), shown)
    editable = program.pane.queryEditableText()
    for name, edit in (("setTextContents", lambda: editable.setTextContents("set by a screen reader")),
                       ("insertText", lambda: editable.insertText(0, "inserted", 8)),
                       ("deleteText", lambda: editable.deleteText(0, 3))):
        try:
            edit()
        except GLib.GError as refused:
            print(f"ok: {name} on the pane is refused: {refused.message}")
        expect(f"a screen reader's {name} while the box shows leaves the pane as it was", program.text(), shown)


def pane_length(pane):
    """The pane's length as its limit counts it: a line break is two."""
    text = pane.queryText().getText(0, -1)
    return len(text.encode("utf-16-le")) // 2 + text.count("\u2029") + text.count("\n")


def expect_lines_words_and_characters_as_shown(program, names):
    """A screen reader walks the pane by the lines, words and characters it
    shows, as a plain text edit gives them."""
    names.write_bytes(b"Ann\nBob Smith\nCarol\n")
    program.press("Read")
    program.press("AtoZ")
    names.unlink()
    text = program.pane.queryText()
    shown = ("Ann", "Bob Smith", "Carol")
    at = 0
    for line in shown:
        for offset in (at, at + len(line) // 2, at + len(line) - 1):
            got = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
            expect(f"the line at offset {offset}", got.rstrip("\u2029\n"), line)
        at += len(line) + 1
    smith = len("Ann\nBob ")
    expect("the word at Smith", text.getTextAtOffset(smith + 2, pyatspi.TEXT_BOUNDARY_WORD_START)[0].strip(),
           "Smith")
    expect("the character at Smith", text.getTextAtOffset(smith, pyatspi.TEXT_BOUNDARY_CHAR)[0], "S")


def expect_screen_reader_edits_within_the_limit(program):
    """A screen reader's insert is cut to the pane's limit where it went in,
    as typing and pasting are: what the pane held stays."""
    before = program.text()
    program.pane.queryEditableText().insertText(0, "y" * 50000, 50000)
    program.app.childCount
    expect("a screen reader's insert of 50,000 characters keeps the pane to 16,384", pane_length(program.pane),
           16384)
    expect("what the pane held stays after the insert", program.text().endswith("y" + before), True)


def expect_wide_enough_for_its_caption(box):
    """A title bar sets the caption in bold at about 7 pixels a character,
    beside an icon and three buttons."""
    width = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width
    wanted = 7 * len(box.name) + 150
    expect(f"the box ({width} px) is wide enough for its caption {box.name!r} ({wanted} px)", width >= wanted, True)


def count(node, role):
    try:
        return (node.getRoleName() == role) + sum(count(node.getChildAtIndex(i), role) for i in range(node.childCount))
    except Exception:
        return 0


def startup_class():
    entry = Path(__file__).resolve().parents[2] / "ui" / "desktop" / "io.namelist.namelist.desktop"
    return next(line.split("=", 1)[1] for line in entry.read_text().splitlines() if line.startswith("StartupWMClass="))


# Copies of the program under other names, and the caption each gives its
# boxes: the name up to its first full stop, every character after the first
# in lower case. A name that starts with a full stop gives an empty caption,
# and the toolkit must not put a name of its own in its place.
RENAMED = {
    "long_name": ("\u00c4BCD\u00c9-AND-A-LONGER-NAME.BIN", "\u00c4bcd\u00e9-and-a-longer-name"),
    "leading_full_stop": (".HIDDEN", ""),
}


@case(*RENAMED)
def renamed_copy(row, executable, out):
    name, caption = RENAMED[row]
    with tempfile.TemporaryDirectory() as folder:
        renamed = Path(folder) / name
        shutil.copy(executable, renamed)
        program = Program(str(renamed), folder)
        try:
            x = display.Display()
            window = program.x_window(x)
            expect(f"{name}: the window keeps the form's caption, on X and to a screen reader",
                   (caption_on_x(x, window)[0], program.frame.name), ("Form1", "Form1"))
            # Desktops match the window to the program by its class.
            wm_class = window.get_full_property(x.intern_atom("WM_CLASS"), x.intern_atom("STRING"))
            expect(f"{name}: the window's instance and class are the executable's name",
                   bytes(wm_class.value).split(b"\0")[:2], [name.encode()] * 2)
            program.press("Read")
            box = wait_for("the error box", program.box)
            expect(f"{name}: the box's caption to a screen reader", box.name, caption)
            on_x = wait_for("the box on the screen", lambda: [w for w in shown_windows_of(x, program.process.pid)
                                                              if w != window])
            expect(f"{name}: one box on the screen", len(on_x), 1)
            utf8, old = caption_on_x(x, on_x[0])
            expect(f"{name}: the box's caption on X", utf8, caption)
            if not caption:
                expect(f"{name}: the box's old-style X name is empty too", old, b"")
            expect_wide_enough_for_its_caption(box)
            program.dismiss(box)
            expect("the exit code after closing the window", program.close(), 0)
        finally:
            program.kill()


@case
def icon_and_class(executable, out):
    with tempfile.TemporaryDirectory() as folder:
        program = Program(executable, folder)
        try:
            icons = program.icons()
            expect("the window's icon comes in the sizes bars and switchers draw", sorted(icons),
                   [(16, 16), (32, 32), (48, 48), (64, 64)])
            # Where the drawing puts its frame, its page and its arrow.
            big = icons[(64, 64)]
            expect("the icon is the program's own", (big[8][8], big[32][32], big[30][48]),
                   (0xFF2F6DB5, 0xFFFFFFFF, 0xFFE0802B))
            x = display.Display()
            wm_class = program.x_window(x).get_full_property(x.intern_atom("WM_CLASS"), x.intern_atom("STRING"))
            expect("the window's class is the one the desktop entry names", bytes(wm_class.value).split(b"\0")[1],
                   startup_class().encode())
            expect("the exit code after closing the window", program.close(), 0)
        finally:
            program.kill()


@case
def typical_run_and_a_failed_read(executable, out):
    out = Path(out)
    with tempfile.TemporaryDirectory() as folder:
        names = Path(folder) / "Names.txt"
        names.write_bytes(b"bob\r\nBob\r\nalice\r\n<b>x</b>\r\n")
        program = Program(executable, folder)
        try:
            expect("the pane at start", program.text(), "")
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
            expect_wide_enough_for_its_caption(box)
            screenshot(out / "e2e-namelist-error.png")
            expect_window_disabled_while(program, box)
            program.dismiss(box)
            for name, button in program.buttons.items():
                expect(f"{name} is enabled again after the box", enabled(button), True)

            program.press("Display")
            expect("Display after the failed Read", program.text(), "<b>x</b>\nBob\nalice\nbob")
            program.press("AtoZ")
            expect("AtoZ after the failed Read", program.text(), "")
            program.pane.queryEditableText().insertText(0, "typed", 5)
            expect("with no box up, a screen reader types into the pane", program.text(), "typed")
            expect_lines_words_and_characters_as_shown(program, names)
            expect_screen_reader_edits_within_the_limit(program)

            expect("the exit code after closing the window", program.close(), 0)
        finally:
            program.kill()


if __name__ == "__main__":
    run_cases(globals())

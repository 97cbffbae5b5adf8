"""The window as a desktop citizen: what a screen reader announces, the
keyboard alone, and a screen scaled to twice the size."""
import tempfile
from pathlib import Path

import pyatspi
from Xlib import X, display

from window import focused, Program, case, expect, find, key, mapped_window, root_position, run_cases, screenshot, \
    wait_for

CONTROLS = ("Read", "Display", "AtoZ")


def focus_owner(program):
    nodes = {name: program.buttons[name] for name in CONTROLS}
    nodes["pane"] = program.pane
    owners = [name for name, node in nodes.items() if focused(node)]
    return owners[0] if len(owners) == 1 else tuple(owners)


def moved_on(program, before):
    """Where the focus is once it has left before, or None while it has not
    (or is between two controls)."""
    owner = focus_owner(program)
    # Two at once: the new one has the focus, and the old one's loss is on
    # its way over the accessibility bus.
    return owner if isinstance(owner, str) and owner != before else None


def extents(node):
    return tuple(node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))


def geometry(program):
    nodes = {"window": program.frame, "pane": program.pane, **program.buttons}
    return {name: extents(node) for name, node in nodes.items()}


def folder_of_names():
    folder = tempfile.TemporaryDirectory()
    (Path(folder.name) / "Names.txt").write_bytes(b"Zoe\nadam\n")
    return folder


@case
def accessibility_and_keyboard(executable, out):
    with folder_of_names() as folder:
        keyboard_walk(executable, folder)


def keyboard_walk(executable, folder):
    program = Program(executable, folder)
    try:
        expect("the window is announced as a frame", program.frame.getRoleName(), "frame")
        for name in CONTROLS:
            expect(f"{name} is a push button named {name}", (program.buttons[name].getRoleName(), program.buttons[name].name),
                   ("push button", name))
        expect("the pane is an editable text with a name", (program.pane.getRoleName(), program.pane.name), ("text", "Names"))
        expect("the pane can be typed into", program.pane.getState().contains(pyatspi.STATE_EDITABLE), True)

        # No window manager here: give the window the keyboard as one would.
        x = display.Display()
        window = program.x_window(x)
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        x.sync()
        wait_for("the first control to take the focus", lambda: focus_owner(program) == "Read")
        walk = ["Read"]
        for _ in range(4):
            key(x, "Tab")
            walk.append(wait_for("the focus to move on after Tab", lambda: moved_on(program, walk[-1])))
        expect("Tab walks the controls in order, round again", walk, ["Read", "Display", "AtoZ", "pane", "Read"])

        key(x, "Tab")
        wait_for("Display to take the focus", lambda: focus_owner(program) == "Display")
        key(x, "space")
        key(x, "Tab", shift=True)
        wait_for("Shift+Tab back to Read", lambda: focus_owner(program) == "Read")
        # Keys are handled in the order typed: Space on Display has been.
        expect("Space on Display before any Read shows nothing", program.text(), "")
        key(x, "space")
        key(x, "Tab")
        key(x, "Return")
        wait_for("the names after Read by Space, Display by Enter", lambda: program.text() == "Zoe\nadam")
        expect("Space pressed Read and Enter pressed Display", program.text(), "Zoe\nadam")

        # An error, met and dismissed by keyboard: the focus comes back.
        (Path(folder) / "Names.txt").rename(Path(folder) / "Names.bak")
        try:
            key(x, "Tab", shift=True)
            wait_for("Read to take the focus", lambda: focus_owner(program) == "Read")
            key(x, "space")
            box = wait_for("the error box", program.box)
            expect("the box says what is wrong", find(box, "label").name, "File not found.")
            # Typed before the box has the keyboard, a key goes to the
            # window that the box blocks, and is lost.
            wait_for("the box to take the keyboard", lambda: focused(find(box, "push button", "OK")))
            key(x, "Return")
            wait_for("Enter to close the box", lambda: program.box() is None)
            wait_for("the focus back on Read", lambda: focus_owner(program) == "Read")
            print("ok: Enter closes the box and the focus is back on Read")
        finally:
            (Path(folder) / "Names.bak").rename(Path(folder) / "Names.txt")
        expect("closing ends the program", program.close(), 0)
    finally:
        program.kill()


@case
def box_owned_while_another_window_has_the_keyboard(executable, out):
    """A screen reader presses Read while another program's window has the
    keyboard: the box still belongs to the program's window, so that the
    desktop shows it there, over the window it disables."""
    with tempfile.TemporaryDirectory() as folder:
        program = Program(executable, folder)
        try:
            x = display.Display()
            form = program.x_window(x)
            other = x.screen().root.create_window(0, 0, 200, 100, 0, x.screen().root_depth)
            other.set_wm_name("another program")
            other.map()
            x.sync()
            wait_for("the other window to show", lambda: other.get_attributes().map_state == X.IsViewable)
            other.set_input_focus(X.RevertToParent, X.CurrentTime)
            x.sync()
            wait_for("the program's window to lose the keyboard",
                     lambda: not program.frame.getState().contains(pyatspi.STATE_ACTIVE))
            program.press("Read")
            box = wait_for("the error box", program.box)
            expect("the box says what is wrong", find(box, "label").name, "File not found.")
            shown = wait_for("the box on the screen", lambda: mapped_window(x, "namelist"))
            owner = shown.get_full_property(x.intern_atom("WM_TRANSIENT_FOR"), X.AnyPropertyType)
            expect("the box belongs to the program's window", owner and owner.value[0], form.id)
            program.dismiss(box)
            expect("closing ends the program", program.close(), 0)
        finally:
            program.kill()


def native_window(program):
    """The window's rectangle in screen pixels, as the X server has it."""
    x = display.Display()
    window = program.x_window(x)
    box = window.get_geometry()
    return (*root_position(x, window), box.width, box.height)


def white_at(point, factor):
    """Whether the screen is white at a point given in device-independent
    pixels."""
    root = display.Display().screen().root
    pixel = root.get_image(point[0] * factor, point[1] * factor, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
    return pixel[:3] == b"\xff\xff\xff"


def white_box(center, factor):
    """The white rectangle around a point of the screen, in screen pixels:
    the pane's face, measured on what is really shown, along the row and
    the column through the point."""
    x = display.Display()
    root = x.screen().root
    size = root.get_geometry()
    cx, cy = center[0] * factor, center[1] * factor
    row = root.get_image(0, cy, size.width, 1, X.ZPixmap, 0xFFFFFFFF).data
    column = root.get_image(cx, 0, 1, size.height, X.ZPixmap, 0xFFFFFFFF).data

    def white(line, at):
        return 0 <= at and line[at * 4:at * 4 + 3] == b"\xff\xff\xff"

    left, right, top, bottom = cx, cx, cy, cy
    while white(row, left - 1):
        left -= 1
    while white(row, right + 1):
        right += 1
    while white(column, top - 1):
        top -= 1
    while white(column, bottom + 1):
        bottom += 1
    return (left, top, right - left + 1, bottom - top + 1)


def scaled(executable, folder, factor, out):
    program = Program(executable, folder, env={"QT_SCALE_FACTOR": str(factor)})
    try:
        shape = geometry(program)
        px, py, pw, ph = shape["pane"]
        # Just inside the pane's frame, away from any text, once drawn.
        inside = (px + pw // 2, py + ph - 20)
        wait_for("the pane drawn", lambda: white_at(inside, factor))
        shape["pane face on screen"] = white_box(inside, factor)
        shape["window on screen"] = native_window(program)
        screenshot(out / f"e2e-scale-{factor}x.png")
        program.close()
        return shape
    finally:
        program.kill()


@case
def designed_layout(executable, out):
    with folder_of_names() as folder:
        single = scaled(executable, folder, 1, Path(out))
    expect("the designed window", single["window on screen"], (192, 149, 928, 480))
    designed = {"Read": (56, 40, 75, 25), "Display": (56, 80, 75, 25), "AtoZ": (56, 120, 75, 25),
                "pane": (192, 48, 185, 313)}
    for name, (left, top, width, height) in designed.items():
        expect(f"{name} where the design puts it", single[name], (192 + left, 149 + top, width, height))


@case
def twice_the_scale(executable, out):
    with folder_of_names() as folder:
        single = scaled(executable, folder, 1, Path(out))
        double = scaled(executable, folder, 2, Path(out))
        # The accessibility bus speaks in device-independent pixels: there
        # the layout must be the same at both scales. On the screen itself,
        # every length doubles.
        for name in ("window", "pane", *CONTROLS):
            expect(f"{name}: the same layout at both scales", double[name], single[name])
        for name in ("window on screen", "pane face on screen"):
            wanted = tuple(2 * v for v in single[name])
            close = all(abs(a - b) <= 3 for a, b in zip(double[name], wanted))
            expect(f"{name} at twice the scale: {double[name]} ~ {wanted}", close, True)


if __name__ == "__main__":
    run_cases(globals())

"""Where the window stands: the design's left, top, width and height are
its frame's under a window manager that says what frame it gives, as on
Windows, and the client area's where no window manager draws one."""
import subprocess
import tempfile
from pathlib import Path

import pyatspi
from Xlib import X, display

from window import Program, case, expect, frame_of, mapped_window, root_position, run_cases, wait_for

DESIGNED = (192, 149, 928, 480)


def rectangle(x, window):
    """Left, top, width and height on the screen, borders included."""
    box = window.get_geometry()
    left, top = root_position(x, window)
    return (left - box.border_width, top - box.border_width,
            box.width + 2 * box.border_width, box.height + 2 * box.border_width)


def controls_in_client_area(x, program, client):
    """Each control's rectangle relative to the client area's corner."""
    left, top = root_position(x, client)
    nodes = {"pane": program.pane, **program.buttons}
    placed = {}
    for name, node in nodes.items():
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        placed[name] = (extents.x - left, extents.y - top, extents.width, extents.height)
    return placed


def start_window_manager(folder):
    log = open(Path(folder) / "wm.log", "w")
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=log, stderr=log)
    x = display.Display()
    check = x.intern_atom("_NET_SUPPORTING_WM_CHECK")
    wait_for("the window manager to manage the screen",
             lambda: x.screen().root.get_full_property(check, X.AnyPropertyType) is not None)
    return manager


def positions_once_shown(events, window):
    """Every place the window stood at from the moment it was first mapped,
    told by the root's structure events: where it was mapped, then where
    each later move took it."""
    at, positions, shown = None, [], False
    for event in events:
        if event.type not in (X.CreateNotify, X.ConfigureNotify, X.MapNotify) or event.window.id != window.id:
            continue
        if event.type == X.MapNotify:
            shown = True
            positions.append(at)
            continue
        at = (event.x, event.y)
        if shown:
            positions.append(at)
    return positions


def without_a_window_manager(executable, folder):
    program = Program(executable, folder)
    try:
        x = display.Display()
        client = wait_for("the window on the screen", lambda: mapped_window(x, "Form1"))
        expect("with no window manager the client area is the designed rectangle",
               rectangle(x, client), DESIGNED)
        expect("and nothing is around it", frame_of(x, client), client)
        return controls_in_client_area(x, program, client)
    finally:
        program.close()


def under_openbox(executable, folder, controls):
    manager = start_window_manager(folder)
    try:
        x = display.Display()
        root = x.screen().root
        root.change_attributes(event_mask=X.SubstructureNotifyMask)
        x.sync()
        program = Program(executable, folder)
        try:
            client = wait_for("the window on the screen", lambda: mapped_window(x, "Form1"))
            frame = wait_for("the window in its frame",
                             lambda: frame_of(x, client) if frame_of(x, client) != client else None)
            expect("the frame's outer rectangle is the designed one", rectangle(x, frame), DESIGNED)
            extents = client.get_full_property(x.intern_atom("_NET_FRAME_EXTENTS"), X.AnyPropertyType).value
            left, right, top, bottom = extents
            expect("the window manager draws a frame", left + right + top + bottom > 0, True)
            expect("the client area is what the frame leaves inside it", rectangle(x, client),
                   (DESIGNED[0] + left, DESIGNED[1] + top, DESIGNED[2] - left - right, DESIGNED[3] - top - bottom))
            expect("the controls stand where they do in the client area without a frame",
                   controls_in_client_area(x, program, client), controls)
            events = []
            while x.pending_events():
                events.append(x.next_event())
            expect("the frame shows where designed and never moves from there",
                   set(positions_once_shown(events, frame)), {DESIGNED[:2]})
        finally:
            program.close()
    finally:
        manager.terminate()
        manager.wait()


@case
def without_a_frame(executable, out):
    with tempfile.TemporaryDirectory() as folder:
        without_a_window_manager(executable, folder)


@case
def in_a_frame(executable, out):
    """Under a window manager: the controls stand where they do without
    one, measured first."""
    with tempfile.TemporaryDirectory() as folder:
        controls = without_a_window_manager(executable, folder)
        under_openbox(executable, folder, controls)


if __name__ == "__main__":
    run_cases(globals())

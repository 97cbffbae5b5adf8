"""Where the window stands: the design's left, top, width and height are
its frame's under a window manager that says what frame it gives, as on
Windows, and the client area's where no window manager draws one; at a
display's scale, all of them times the scale."""
import signal
import subprocess
import tempfile
import threading
from pathlib import Path

import pyatspi
from Xlib import X, display

from window import Program, case, expect, frame_of, mapped_window, root_position, run_cases, wait_for

DESIGNED = (192, 149, 928, 480)


def designed_at(scale):
    """The design in the display's pixels, rounded half up as the toolkit does."""
    return tuple(int(value * scale + 0.5) for value in DESIGNED)


def expect_near(what, got, wanted, scale):
    """Exactly where wanted; at a scale other than 1 the size may be one
    pixel short: the toolkit sizes a window in its logical pixels, and a
    frame of an odd number of pixels leaves a client area that none of them
    makes at a scale of 1.5 or 2."""
    if scale == 1:
        expect(what, got, wanted)
        return
    expect(f"{what}: its corner", got[:2], wanted[:2])
    expect(f"{what}: its size, {got[2:]} for {wanted[2:]}",
           all(0 <= w - g <= 1 for g, w in zip(got[2:], wanted[2:])), True)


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


ANSWERS = Path(__file__).resolve().parents[2] / "scripts" / "window-manager-answers"


def launch_window_manager(folder):
    log = open(Path(folder) / "wm.log", "w")
    return subprocess.Popen(["openbox", "--sm-disable"], stdout=log, stderr=log)


def start_window_manager(folder):
    manager = launch_window_manager(folder)
    wait_for("the window manager to answer a frame request",
             lambda: subprocess.run([str(ANSWERS)], stderr=subprocess.DEVNULL).returncode == 0)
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


def shown_frame(x, client):
    frame = frame_of(x, client)
    return frame if frame != client and frame.get_attributes().map_state == X.IsViewable else None


def under_openbox(executable, folder, controls, scale):
    designed = designed_at(scale)
    x = display.Display()
    root = x.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    x.sync()
    program = Program(executable, folder, env={"QT_SCALE_FACTOR": str(scale)})
    try:
        client = wait_for("the window on the screen", lambda: mapped_window(x, "Form1"))
        # The window manager reparents the window first and places and shows
        # its frame after: where the frame is counts once it shows.
        frame = wait_for("the window in its frame, shown", lambda: shown_frame(x, client))
        extents = client.get_full_property(x.intern_atom("_NET_FRAME_EXTENTS"), X.AnyPropertyType).value
        left, right, top, bottom = extents
        expect(f"at scale {scale}: the window manager draws a frame", left + right + top + bottom > 0, True)
        expect_near(f"at scale {scale}: the frame's outer rectangle is the designed one", rectangle(x, frame),
                    designed, scale)
        expect_near(f"at scale {scale}: the client area is what the frame leaves inside it", rectangle(x, client),
                    (designed[0] + left, designed[1] + top, designed[2] - left - right, designed[3] - top - bottom),
                    scale)
        # The controls stand on the toolkit's logical pixels, which at a
        # scale cannot follow a frame of an odd number of pixels.
        if scale == 1:
            expect("the controls stand where they do in the client area without a frame",
                   controls_in_client_area(x, program, client), controls)
        events = []
        while x.pending_events():
            events.append(x.next_event())
        expect(f"at scale {scale}: the frame shows where designed and never moves from there",
               set(positions_once_shown(events, frame)), {designed[:2]})
    finally:
        program.close()


@case
def without_a_frame(executable, out):
    with tempfile.TemporaryDirectory() as folder:
        without_a_window_manager(executable, folder)


@case("1", "1.5", "2")
def in_a_frame(row, executable, out):
    """Under a window manager, at a display's scale: the controls stand
    where they do without one, measured first."""
    scale = float(row) if "." in row else int(row)
    with tempfile.TemporaryDirectory() as folder:
        controls = without_a_window_manager(executable, folder)
        manager = start_window_manager(folder)
        try:
            under_openbox(executable, folder, controls, scale)
        finally:
            manager.terminate()
            manager.wait()


@case
def beside_a_starting_window_manager(executable, out):
    """Started as the window manager starts, as a session starts its
    programs: the manager already says what it supports, and drops what it
    is sent until it runs. It is held there (stopped) for a second while
    the program asks what frame it will give."""
    with tempfile.TemporaryDirectory() as folder:
        controls = without_a_window_manager(executable, folder)
        x = display.Display()
        check = x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        manager = launch_window_manager(folder)
        try:
            # Caught at once: Openbox drops requests for 10 to 50 ms after it
            # says so on an idle machine.
            wait_for("the window manager to say it manages the screen",
                     lambda: x.screen().root.get_full_property(check, X.AnyPropertyType) is not None, every=0.001)
            manager.send_signal(signal.SIGSTOP)
            # On a timer: the window cannot show before the manager runs.
            threading.Timer(1.0, manager.send_signal, (signal.SIGCONT,)).start()
            under_openbox(executable, folder, controls, 1)
        finally:
            manager.send_signal(signal.SIGCONT)
            manager.terminate()
            manager.wait()


if __name__ == "__main__":
    run_cases(globals())

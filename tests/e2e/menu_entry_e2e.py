"""The installed program as the applications menu starts it, and as a
terminal does. A launcher runs in a folder of its own (a desktop's shell, a
file manager's folder): the menu entry must start the program in the user's
home folder all the same, and Read must load the Names.txt there; started
by name in a terminal, it reads that terminal's folder.
    PROGRAM is the installed namelist; its entry is in the share/ beside
    its bin/."""
import ctypes
import os
import secrets
import signal
import subprocess
import tempfile
from pathlib import Path

from window import PATIENCE, Program, case, expect, run_cases, wait_for

APP_ID = "io.namelist.namelist"

# How each one starts it, and the folder it must then read: the home
# folder, or the folder the starter itself runs in.
STARTS = {
    "gio_launch": "home folder",
    "gtk_launch": "home folder",
    "terminal": "starter's folder",
}

NAMES = {"home folder": b"Hanna\nHugo\n", "starter's folder": b"Otto\nOlga\n"}

# A launcher hands the program over as it ends; as a subreaper the harness
# is the one it goes to, and so can wait for it and read its exit code.
PR_SET_CHILD_SUBREAPER = 36


class Adopted:
    """A process started by a launcher, reaped by the harness."""

    def __init__(self, pid):
        self.pid = pid
        self.returncode = None

    def poll(self):
        if self.returncode is None:
            try:
                pid, status = os.waitpid(self.pid, os.WNOHANG)
            except ChildProcessError:
                return None  # still the launcher's
            if pid:
                self.returncode = os.waitstatus_to_exitcode(status)
        return self.returncode

    def wait(self, timeout=PATIENCE):
        wait_for("the program to end", lambda: self.poll() is not None, timeout)
        return self.returncode

    def kill(self):
        if self.poll() is None:
            os.kill(self.pid, signal.SIGKILL)
            self.wait()


class Launched(Program):
    """The window of a program that a launcher started."""

    def __init__(self, pid):
        self.process = Adopted(pid)
        try:
            self._find_window()
        except BaseException:
            self.kill()
            raise


def environment_of(pid):
    try:
        return Path(f"/proc/{pid}/environ").read_bytes().split(b"\0")
    except OSError:
        return []  # gone, or ended and not yet reaped


def executable_of(pid):
    try:
        return os.path.realpath(f"/proc/{pid}/exe")
    except OSError:
        return None


def launched(mark, program):
    """The process id of the program started with mark in its environment,
    once it runs program (a launcher may go through a shell first); fails
    as soon as what the launcher started has ended."""
    def running():
        carrying = [int(p.name) for p in Path("/proc").iterdir()
                    if p.name.isdigit() and mark in environment_of(p.name)]
        found = next((pid for pid in carrying if executable_of(pid) == program), None)
        if found is None and not carrying:
            # None shows while a process replaces its image; one that has
            # ended has been handed to the harness.
            ended = []
            while True:
                try:
                    pid, status = os.waitpid(-1, os.WNOHANG)
                except ChildProcessError:
                    break
                if not pid:
                    break
                ended.append(os.waitstatus_to_exitcode(status))
            if ended:
                raise AssertionError(f"what the launcher started ended before it ran {program} "
                                     f"(exit codes {ended})")
        return found
    return wait_for(f"{program} to run", running)


def start(how, executable, share, folder, env):
    """Starts the program as how says, from folder; gives back its window."""
    if how == "terminal":
        return Program("namelist", folder, env=env)
    mark = f"NAMELIST_LAUNCH={secrets.token_hex(8)}"
    name, value = mark.split("=")
    command = {
        "gio_launch": ["gio", "launch", str(share / "applications" / f"{APP_ID}.desktop")],
        "gtk_launch": ["gtk-launch", APP_ID],
    }[how]
    subprocess.run(command, cwd=folder, env={**os.environ, **env, name: value}, check=True, timeout=PATIENCE)
    return Launched(launched(mark.encode(), os.path.realpath(executable)))


@case(*STARTS)
def started(how, executable, out):
    if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")
    share = Path(executable).resolve().parent.parent / "share"
    with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as starter:
        folders = {"home folder": Path(home), "starter's folder": Path(starter)}
        for where, folder in folders.items():
            (folder / "Names.txt").write_bytes(NAMES[where])
        env = {
            "HOME": home,
            # The package's own program and entry first, wherever it was
            # unpacked: the entry starts namelist by name.
            "PATH": f"{Path(executable).parent}:{os.environ['PATH']}",
            "XDG_DATA_DIRS": f"{share}:/usr/local/share:/usr/share",
            "XDG_DATA_HOME": f"{home}/.local/share",
            "XDG_CONFIG_HOME": f"{home}/.config",
            "XDG_CACHE_HOME": f"{home}/.cache",
        }
        program = start(how, executable, share, starter, env)
        try:
            wanted = STARTS[how]
            expect(f"{how} starts the package's program", executable_of(program.process.pid),
                   os.path.realpath(executable))
            expect(f"{how} starts it in the {wanted}", os.readlink(f"/proc/{program.process.pid}/cwd"),
                   str(folders[wanted].resolve()))
            program.press("Read")
            expect("Read gives no box", program.box(), None)
            program.press("Display")
            expect(f"Read loads the Names.txt of the {wanted}", program.text(),
                   NAMES[wanted].decode().rstrip("\n"))
            expect("the exit code after closing the window", program.close(), 0)
        finally:
            program.kill()


if __name__ == "__main__":
    run_cases(globals())

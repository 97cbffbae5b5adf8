"""The pointer's cursor as the X server shows it, whoever set it: a
program's toolkit, or Wine for a Windows program.

The busy cursor of a cursor theme is animated: the server shows its frames
in turn, each under no name of its own. The pointer is taken to show the
busy cursor when the image it shows is one of the frames the theme's busy
cursor is made of, at the size the display's cursors take (what toolkits
and Wine load for it). Run as a program with --watch FILE, it keeps FILE
saying so, for the Windows end-to-end driver, which cannot reach X itself
and, under Wine, can start a Linux program but neither wait on it nor
read its output.
"""
import ctypes
import ctypes.util
import os
import sys
import time

# The names themes give the busy cursor: the freedesktop one and the X
# cursor font's, which toolkits and Wine ask for.
BUSY_NAMES = ("wait", "watch")


class _FixesImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


class _ThemeImage(ctypes.Structure):
    _fields_ = [("version", ctypes.c_uint), ("size", ctypes.c_uint), ("width", ctypes.c_uint),
                ("height", ctypes.c_uint), ("xhot", ctypes.c_uint), ("yhot", ctypes.c_uint),
                ("delay", ctypes.c_uint), ("pixels", ctypes.POINTER(ctypes.c_uint))]


class _ThemeImages(ctypes.Structure):
    _fields_ = [("nimage", ctypes.c_int), ("images", ctypes.POINTER(ctypes.POINTER(_ThemeImage))),
                ("name", ctypes.c_char_p)]


def _library(name):
    return ctypes.CDLL(ctypes.util.find_library(name))


_x11 = _library("X11")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x11.XFree.argtypes = [ctypes.c_void_p]
_xfixes = _library("Xfixes")
_xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_FixesImage)
_xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
_xcursor = _library("Xcursor")
_xcursor.XcursorGetDefaultSize.argtypes = [ctypes.c_void_p]
_xcursor.XcursorGetTheme.restype = ctypes.c_char_p
_xcursor.XcursorGetTheme.argtypes = [ctypes.c_void_p]
_xcursor.XcursorLibraryLoadImages.restype = ctypes.POINTER(_ThemeImages)
_xcursor.XcursorLibraryLoadImages.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_int]
_xcursor.XcursorImagesDestroy.argtypes = [ctypes.POINTER(_ThemeImages)]


class Display:
    def __init__(self, name=None):
        name = (name or os.environ["DISPLAY"]).encode()
        self._x = _x11.XOpenDisplay(name)
        if not self._x:
            raise RuntimeError(f"cannot open the display {name.decode()}")
        self._busy = self._theme_frames()
        if not self._busy:
            raise RuntimeError("the cursor theme has no busy cursor to compare with")

    def close(self):
        _x11.XCloseDisplay(self._x)

    def _theme_frames(self):
        frames = set()
        size = _xcursor.XcursorGetDefaultSize(self._x)
        theme = _xcursor.XcursorGetTheme(self._x)
        for name in BUSY_NAMES:
            images = _xcursor.XcursorLibraryLoadImages(name.encode(), theme, size)
            if not images:
                continue
            for i in range(images.contents.nimage):
                image = images.contents.images[i].contents
                frames.add((image.width, image.height, image.xhot, image.yhot,
                            tuple(image.pixels[p] for p in range(image.width * image.height))))
            _xcursor.XcursorImagesDestroy(images)
        return frames

    def shown(self):
        """The image the pointer shows: its size, hot spot and pixels."""
        image = _xfixes.XFixesGetCursorImage(self._x)
        if not image:
            raise RuntimeError("the server does not say which cursor shows")
        try:
            i = image.contents
            return (i.width, i.height, i.xhot, i.yhot,
                    tuple(i.pixels[p] & 0xFFFFFFFF for p in range(i.width * i.height)))
        finally:
            _x11.XFree(image)

    def busy(self):
        return self.shown() in self._busy


def watch(path):
    """Writes into path, again and again, a count and whether the pointer
    shows the busy cursor, until the display or path's folder goes."""
    display = Display()
    count = 0
    while True:
        count += 1
        said = f"{count} {'busy' if display.busy() else 'not busy'}\n"
        try:
            with open(f"{path}.new", "w") as new:
                new.write(said)
            os.replace(f"{path}.new", path)
        except OSError:
            return
        time.sleep(0.02)


if __name__ == "__main__":
    # pointer_cursor.py --watch FILE; without it, says once.
    if sys.argv[1:2] == ["--watch"]:
        watch(sys.argv[2])
    else:
        print("busy" if Display().busy() else "not busy")

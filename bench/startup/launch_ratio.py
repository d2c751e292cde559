#!/usr/bin/env python3
"""Launch-to-visible time of the editor against a static window with the same
controls, both under Xvfb.

Each run starts one program on a fresh Xvfb display whose root window is black
(-br) and polls the X server until the main window is mapped and drawn: a
window that is mapped but not yet painted still shows the black root through
it, so "drawn" means that a grid of sampled pixels holds the window's own
colours (at least a few distinct ones and mostly not black). The programs
alternate (editor, static, editor, ...) so that a change in the machine's load
hits both alike. Prints both medians and their ratio (editor / static).

    python3 bench/startup/launch_ratio.py [--runs 15] [--editor PATH] [--static PATH]
"""
import argparse
import ctypes
import ctypes.util
import os
import signal
import statistics
import subprocess
import sys
import time

TITLE = b"Edit CRYVA Answer File"
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
    ]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
        ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("c_class", ctypes.c_int),
        ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
        ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
        ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
        ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p),
    ]


IS_VIEWABLE = 2
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


class Display:
    def __init__(self, name):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x = self.x
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                 ctypes.POINTER(ctypes.c_char_p)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                           ctypes.POINTER(XWindowAttributes)]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.dpy = x.XOpenDisplay(name.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + name)
        self.root = x.XDefaultRootWindow(self.dpy)

    def top_windows(self):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        if not self.x.XQueryTree(self.dpy, self.root, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
            return []
        out = [children[i] for i in range(count.value)]
        if children:
            self.x.XFree(children)
        return out

    def title(self, window):
        name = ctypes.c_char_p()
        if not self.x.XFetchName(self.dpy, window, ctypes.byref(name)) or not name.value:
            return b""
        value = name.value
        self.x.XFree(name)
        return value

    def drawn(self, window):
        """True when the window is viewable and its sampled pixels are its own."""
        attrs = XWindowAttributes()
        if not self.x.XGetWindowAttributes(self.dpy, window, ctypes.byref(attrs)):
            return False
        if attrs.map_state != IS_VIEWABLE or attrs.width < 64 or attrs.height < 64:
            return False
        image = self.x.XGetImage(self.dpy, window, 0, 0, attrs.width, attrs.height, ALL_PLANES,
                                 Z_PIXMAP)
        if not image:
            return False
        img = image.contents
        try:
            if img.bits_per_pixel != 32:
                return False
            data = ctypes.string_at(img.data, img.bytes_per_line * img.height)
            colours, black, samples = set(), 0, 0
            for y in range(4, img.height, 12):
                row = y * img.bytes_per_line
                for x in range(4, img.width, 12):
                    px = data[row + 4 * x: row + 4 * x + 3]
                    colours.add(px)
                    black += px == b"\0\0\0"
                    samples += 1
            return len(colours) >= 4 and black * 2 < samples
        finally:
            self.x.XFree(ctypes.c_void_p(img.data))
            self.x.XFree(image)

    def find_drawn(self):
        for window in self.top_windows():
            if self.title(window) == TITLE and self.drawn(window):
                return True
        return False


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-br",
         "-nolisten", "tcp"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def launch_to_visible(program, timeout):
    """Seconds from starting `program` until its main window is drawn."""
    xvfb, name = start_xvfb()
    try:
        display = Display(name)
        env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb")
        started = time.monotonic()
        proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        try:
            while time.monotonic() - started < timeout:
                if display.find_drawn():
                    return time.monotonic() - started
                if proc.poll() is not None:
                    raise RuntimeError(program + " ended before its window was drawn")
                time.sleep(0.002)
            raise RuntimeError(program + " drew no window within %d s" % timeout)
        finally:
            proc.send_signal(signal.SIGTERM)
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
    finally:
        xvfb.terminate()
        xvfb.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=15, help="runs of each program")
    parser.add_argument("--editor", default=os.path.join(ROOT, "build/bundle/bin/cryva-answer-editor"))
    parser.add_argument("--static", default=os.path.join(ROOT, "build/bench/startup/bench_static_window"))
    parser.add_argument("--timeout", type=float, default=300)
    args = parser.parse_args()

    times = {"editor": [], "static": []}
    programs = {"editor": args.editor, "static": args.static}
    # One unmeasured start of each warms the file cache.
    for program in programs.values():
        launch_to_visible(program, args.timeout)
    for run in range(args.runs):
        for kind in (("editor", "static") if run % 2 == 0 else ("static", "editor")):
            times[kind].append(launch_to_visible(programs[kind], args.timeout))
    medians = {kind: statistics.median(values) for kind, values in times.items()}
    for kind in ("editor", "static"):
        print("%-6s median %.3f s  (min %.3f, max %.3f, %d runs)" % (
            kind, medians[kind], min(times[kind]), max(times[kind]), len(times[kind])))
    print("ratio editor/static: %.2f" % (medians["editor"] / medians["static"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())

# SPDX-License-Identifier: GPL-3.0-or-later
"""A private X display with the trainer on it, driven the way a person drives it.

Every session starts its own Xvfb on a free display, optionally a window
manager, and the real program in a fresh working folder. Windows are found by
their titles, controls are clicked at their designed places (twips / 15),
text is typed with xdotool, and close boxes are the window manager's
WM_DELETE_WINDOW message. Everything started is stopped again at the end.
"""

import ctypes
import os
import shutil
import subprocess
import tempfile
import time

from PIL import Image
import unicodedata

from Xlib import X, XK, Xatom, display as xdisplay, error as xerror
from Xlib.protocol import event as xevent

TWIPS_PER_PIXEL = 15

XK.load_keysym_group("cyrillic")


def _keysym(letter):
    # X names the Russian letters after their Unicode names: Б is Cyrillic_BE, й Cyrillic_shorti.
    words = unicodedata.name(letter).split(" LETTER ", 1)[1].replace(" ", "")
    keysym = XK.string_to_keysym("Cyrillic_" + (words.upper() if letter.isupper() else words.lower()))
    if not keysym:
        raise Failure(f"no keysym for {letter!r}")
    return keysym


def px(twips):
    # The same rounding the windows use when they place their controls.
    return (twips + 7) // TWIPS_PER_PIXEL


def centre(rect):
    """Window-relative pixel centre of a control given as (left, top, width, height) in twips."""
    left, top, width, height = rect
    return px(left) + px(width) // 2, px(top) + px(height) // 2


def region(rect):
    left, top, width, height = rect
    return px(left), px(top), px(width), px(height)


class Failure(Exception):
    pass


def _die_with_parent():
    # Even when the test itself is killed (a CTest timeout), nothing it started outlives it.
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(PR_SET_PDEATHSIG, 15)


def _sanitizer_runtimes(program):
    """The sanitizer runtimes a program links, which must come first among what is preloaded into it."""
    linked = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
    return [line.split("=>")[1].split()[0] for line in linked.splitlines()
            if "=>" in line and line.split()[0].startswith(("libasan.", "libubsan."))
            and line.split("=>")[1].split()[0].startswith("/")]


def wait_until(what, probe, timeout, interval=0.03):
    """Polls probe() until it returns something true; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class Session:
    def __init__(self, program, fixtures, shots, name, window_manager=None):
        self.program = program
        self.shots = shots
        self.name = name
        self.window_manager = window_manager
        self.processes = []
        self.workdir = tempfile.mkdtemp(prefix="bukvoplet-e2e-")
        for entry in os.listdir(fixtures):
            shutil.copy(os.path.join(fixtures, entry), self.workdir)
        self.runtime = tempfile.mkdtemp(prefix="bukvoplet-e2e-runtime-")
        self.program_log = os.path.join(self.runtime, "program.log")
        self.app = None
        self.x = None

    # -- life --------------------------------------------------------------

    def __enter__(self):
        try:
            self._start_display()
            if self.window_manager:
                self._start_window_manager()
            return self
        except BaseException:
            self.__exit__(None, None, None)
            raise

    def __exit__(self, *exc):
        self.stop_processes()
        if self.x is not None:
            try:
                self.x.close()
            except Exception:
                pass
        shutil.rmtree(self.workdir, ignore_errors=True)
        shutil.rmtree(self.runtime, ignore_errors=True)
        return False

    def stop_processes(self):
        """Ends what the session started, the latest first: asked, then killed."""
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def env(self):
        env = dict(os.environ)
        env.update(DISPLAY=self.display_name, LC_ALL="C.UTF-8", LANG="C.UTF-8", XDG_RUNTIME_DIR=self.runtime)
        if not getattr(self, "runtime_dir", True):
            env.pop("XDG_RUNTIME_DIR")
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def spawn(self, argv, stderr=subprocess.DEVNULL, env=None, **kwargs):
        process = subprocess.Popen(argv, env=env or self.env(), stdout=subprocess.DEVNULL, stderr=stderr,
                                   preexec_fn=_die_with_parent, **kwargs)
        self.processes.append(process)
        return process

    def _start_display(self):
        read_end, write_end = os.pipe()
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=_die_with_parent)
        self.processes.append(server)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or server.poll() is not None:
                os.close(read_end)
                raise Failure("Xvfb did not start")
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        self.display_name = ":" + number.decode().strip()
        self.x = xdisplay.Display(self.display_name)
        self.root = self.x.screen().root

    def _add_cyrillic_keys(self, text):
        """Puts the Cyrillic letters of text on spare keys, as a Russian layout would.

        Without them xdotool remaps one key for every letter it types, and a
        program that reads the key after the next remapping gets a wrong letter.
        """
        if not hasattr(self, "_keys"):
            first = self.x.display.info.min_keycode
            mapping = self.x.get_keyboard_mapping(first, self.x.display.info.max_keycode - first + 1)
            self._spare = [first + index for index, syms in enumerate(mapping) if not any(syms)]
            self._keys = set()
        changed = False
        for letter in sorted(set(text.lower())):
            upper = letter.upper()
            if letter in self._keys or not ("\u0400" <= letter <= "\u04ff") or letter == upper:
                continue
            if not self._spare:
                raise Failure("no room in the keyboard map for more Cyrillic letters")
            self.x.change_keyboard_mapping(self._spare.pop(0), [[_keysym(letter), _keysym(upper)]])
            self._keys.add(letter)
            changed = True
        if changed:
            self.x.sync()

    def _start_window_manager(self):
        self.spawn([self.window_manager])
        check = self.x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        wait_until(f"{self.window_manager} to manage the screen",
                   lambda: self.root.get_full_property(check, X.AnyPropertyType), 20)

    def start_program(self, fault=None):
        """Starts the program in the working folder; with fault (shim, "CALL:NAME:ACTION"), that fault is put
        into the program's own calls, not its children's."""
        env = self.env()
        if fault:
            shim, setting = fault
            env.update(LD_PRELOAD=":".join([*_sanitizer_runtimes(self.program), shim]), BUKVOPLET_FAULT=setting)
        # What the program says on stderr (a sanitizer's report among it) is kept for a failure's message.
        with open(self.program_log, "ab") as log:
            self.app = self.spawn([self.program], cwd=self.workdir, stderr=log, env=env)
        return self.app

    def program_output(self):
        try:
            with open(self.program_log, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def program_exit_code(self, timeout=15):
        try:
            return self.app.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program is still running")

    # -- windows -----------------------------------------------------------

    def _title(self, window):
        name = window.get_full_property(self.x.intern_atom("_NET_WM_NAME"), self.x.intern_atom("UTF8_STRING"))
        if name is None:
            # Older toolkits (xmessage) name their windows in Latin-1 only.
            name = window.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
        if name is None:
            return None
        value = name.value
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else value

    def shown_windows(self, title):
        """The mapped windows of that title, wherever a window manager has reparented them."""
        found = []

        def walk(window):
            try:
                attributes = window.get_attributes()
                if attributes.map_state != X.IsViewable:
                    return
                if self._title(window) == title:
                    found.append(window)
                for child in window.query_tree().children:
                    walk(child)
            except xerror.BadWindow:
                pass

        for child in self.root.query_tree().children:
            walk(child)
        return found

    def window(self, title, timeout=20):
        def probe():
            windows = self.shown_windows(title)
            return windows[0] if len(windows) == 1 else None

        return wait_until(f'the window "{title}"', probe, timeout)

    def gone(self, title, timeout=10):
        wait_until(f'the window "{title}" to go', lambda: not self.shown_windows(title), timeout)

    def is_shown(self, title):
        return bool(self.shown_windows(title))

    def stays_away(self, title, seconds):
        """Watches for the window for that long; fails as soon as it shows."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.shown_windows(title):
                raise Failure(f'the window "{title}" came up')
            time.sleep(0.05)

    def settled(self, window, timeout=10):
        """Waits until the window is painted: navy at its edge and two grabs alike."""
        previous = [None]

        def probe():
            image = self.grab(window)
            painted = image.getpixel((4, 4)) == (0, 0, 0x80) and image.tobytes() == previous[0]
            previous[0] = image.tobytes()
            return painted

        wait_until("the window to be painted", probe, timeout, interval=0.1)
        return window

    def active_window(self):
        value = self.root.get_full_property(self.x.intern_atom("_NET_ACTIVE_WINDOW"), Xatom.WINDOW)
        return value.value[0] if value and len(value.value) else None

    def close_box(self, window):
        """What a click on the frame's close box does: the WM_DELETE_WINDOW request."""
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        message = xevent.ClientMessage(window=window, client_type=protocols,
                                       data=(32, [self.x.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=X.NoEventMask)
        self.x.sync()

    # -- input -------------------------------------------------------------

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env(), check=True, timeout=30,
                       stdout=subprocess.DEVNULL)

    def click(self, window, rect):
        x, y = centre(rect)
        self.xdotool("mousemove", "--window", window.id, x, y, "click", "1")

    def type_text(self, text):
        self._add_cyrillic_keys(text)
        self.xdotool("type", text)

    def activate(self, window):
        self.xdotool("windowactivate", "--sync", window.id)

    # -- pixels ------------------------------------------------------------

    def grab(self, window, rect=None):
        """The window's pixels (or a control's, rect in twips) as an RGB image."""
        geometry = window.get_geometry()
        x, y, width, height = region(rect) if rect else (0, 0, geometry.width, geometry.height)
        raw = window.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (width, height), raw.data, "raw", "BGRX")

    def screenshot(self, window, label):
        """Saves the window as a person would capture it, and returns its pixels."""
        os.makedirs(self.shots, exist_ok=True)
        path = os.path.join(self.shots, f"{self.name}-{label}.png")
        subprocess.run(["import", "-window", str(window.id), path], env=self.env(), check=True, timeout=30)
        return Image.open(path).convert("RGB")

    def wait_for_change(self, window, rect, before, timeout):
        """Waits until the control's pixels differ from before; returns the new pixels."""
        def probe():
            now = self.grab(window, rect)
            return now if now.tobytes() != before.tobytes() else None

        return wait_until("the control to change", probe, timeout, interval=0.02)


def near(colour, target, tolerance=8):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, target))


def count_colour(image, target, tolerance=8):
    return sum(1 for pixel in image.getdata() if near(pixel, target, tolerance))

"""What the end-to-end tests share: an X session and a run of yingli driven like a user.

XSession starts its own Xvfb (1280 x 1024, 24 bits, 96 dpi) with openbox as the window manager.
Window launches the application in it, finds its window by the caption and drives it the way a
user does: mouse clicks and key strokes through the X server's test extension (xdotool). It reads
where the window's frame stands and how large its client area is, a field's text as the field
shows it (read back through the clipboard: click the field, Ctrl+A, Ctrl+C), colours on the
screen and the error box, and waits for the process to end. SessionTestCase gives a unittest
class one such session; main() reads --app and --screenshots and runs the tests of the calling
script. The tests themselves are the *_test.py files beside this one.

Nothing here waits for a fixed time: every wait polls for a condition and gives up only after a
generous timeout, so a slow machine makes a test slower, never red.

Needs: Xvfb, openbox, xdotool, xwininfo, xprop (x11-utils), import (imagemagick), xclip.
"""

import argparse
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

CAPTION = "轴的应力校核"
BOX_CAPTION = "yingli"  # the error box's caption: the executable's name
FRAME_AT = (272, 335)  # top-left corner of the window's outer frame on the screen
CLIENT_SIZE = (489, 345)
SCREEN = (1280, 1024)

HERE = os.path.dirname(os.path.abspath(__file__))


def read_locale_variables():
    """The variables that choose a language or a locale, from the list the widget tests share."""
    with open(os.path.join(HERE, "..", "locale-variables.txt"), encoding="utf-8") as lines:
        return [line.strip() for line in lines if line.strip() and not line.startswith("#")]


# Cleared for the tools and the application alike; each run of the application sets its LANG.
LOCALE_VARIABLES = read_locale_variables()

# Every wait gives up after this many seconds. A condition normally holds within a second.
TIMEOUT = 60.0

# Where the pages' client areas begin inside the window's client area (below the tab row, inside
# the page frame), as measured on the window. Clicks aim at the middle of a control, so a few
# pixels either way do not matter.
PAGE_ORIGIN = (2, 25)

# The two tabs, in the window's client coordinates: a point well inside each tab.
TORSION_TAB = (40, 11)
AXIAL_TAB = (130, 11)

# Controls as the form places them on their page: left, top, width, height.
EDIT1 = (144, 48, 81, 21)
EDIT5 = (392, 48, 49, 21)
BUTTON1 = (48, 216, 75, 25)
BUTTON2 = (184, 216, 75, 25)
BITBTN1 = (328, 216, 73, 25)
EDIT12 = (160, 120, 50, 21)
EDIT13 = (376, 112, 50, 21)
EDIT14 = (160, 168, 50, 21)
EDIT15 = (248, 168, 50, 21)
BUTTON3 = (360, 216, 75, 25)
BUTTON4 = (360, 240, 75, 25)

# The verdict label on the torsion page starts at (136, 184) and sizes itself to its text. This
# strip holds it and nothing else of colour: the buttons below it are grey with black or navy text.
VERDICT_STRIP = (130, 176, 190, 38)
# The torsion page's title, in fuchsia: the only thing of that colour there apart from the exit
# button's glyph, which lies outside this strip.
TITLE_STRIP = (110, 10, 300, 32)


# Text is drawn antialiased: its pixels blend the text's colour into the grey page, so a colour
# is told by which channels stand out, not by exact values.
def greenish(r, g, b):
    return g - max(r, b) >= 24


def reddish(r, g, b):
    return r - max(g, b) >= 48


def fuchsia_ish(r, g, b):
    return min(r, b) - g >= 48


class Failure(AssertionError):
    """A condition that did not come; unittest counts it as a failed test."""


def wait_until(what, observe, accept, timeout=TIMEOUT):
    """Polls observe() until accept(value) holds, and returns that value."""
    deadline = time.monotonic() + timeout
    seen = None
    while True:
        seen = observe()
        if accept(seen):
            return seen
        if time.monotonic() > deadline:
            raise Failure(f"{what}: still not so after {timeout:.0f} s; "
                          f"last seen: {repr(seen)[:300]}")
        time.sleep(0.05)


def centre(control):
    left, top, width, height = control
    return left + width // 2, top + height // 2


class XSession:
    """Xvfb on a free display, with openbox managing its windows."""

    def __init__(self, workdir):
        self.workdir = workdir
        self.processes = []
        self.display = None
        self.tool_env = None
        self.runtime_dir = os.path.join(workdir, "runtime")

    def start(self, openbox_config):
        read_end, write_end = os.pipe()
        with open(os.path.join(self.workdir, "xvfb.log"), "wb") as log:
            self.processes.append(
                subprocess.Popen(
                    [
                        "Xvfb", "-displayfd", str(write_end), "-screen", "0",
                        f"{SCREEN[0]}x{SCREEN[1]}x24", "-dpi", "96", "-nolisten", "tcp",
                        "-noreset",
                    ],
                    pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log,
                    stderr=subprocess.STDOUT))
        os.close(write_end)
        # Xvfb writes the number of the display it took once it accepts connections.
        number = b""
        deadline = time.monotonic() + TIMEOUT
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                os.close(read_end)
                raise Failure(f"Xvfb did not start: {self.log('xvfb.log')!r}")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()

        os.mkdir(self.runtime_dir, 0o700)
        # The tools always run in one locale; the application's locale varies.
        self.tool_env = dict(os.environ, DISPLAY=self.display, LANG="C.UTF-8")
        for name in LOCALE_VARIABLES + ["WAYLAND_DISPLAY"]:
            self.tool_env.pop(name, None)

        with open(os.path.join(self.workdir, "openbox.log"), "wb") as log:
            self.processes.append(
                subprocess.Popen(["openbox", "--config-file", openbox_config],
                                 env=self.tool_env, stdin=subprocess.DEVNULL, stdout=log,
                                 stderr=subprocess.STDOUT))
        wait_until("openbox manages the screen", self.window_manager_name,
                   lambda name: name == "Openbox")

    def log(self, name):
        with open(os.path.join(self.workdir, name), errors="replace") as log:
            return log.read().strip()

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=TIMEOUT)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def run(self, *args, check=True):
        result = subprocess.run(args, env=self.tool_env, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=TIMEOUT)
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(args)} failed ({result.returncode}): "
                          f"{result.stderr.decode(errors='replace').strip()}")
        return result

    def output(self, *args):
        return self.run(*args).stdout.decode()

    def geometry(self, window):
        """A window's left and top on the screen (inside its border), width, height and border
        width, as xwininfo gives them."""
        info = self.output("xwininfo", "-id", window)
        labels = ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height",
                  "Border width")
        return tuple(int(re.search(label + r":\s+(-?\d+)", info).group(1)) for label in labels)

    def window_manager_name(self):
        check = self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)
        match = re.search(rb"window id # (0x[0-9a-f]+)", check.stdout)
        if not match:
            return None
        name = self.run("xprop", "-id", match.group(1).decode(), "_NET_WM_NAME", check=False)
        match = re.search(r'= "(.*)"', name.stdout.decode(errors="replace"))
        return match.group(1) if match else None

    def app_env(self, lang):
        env = dict(self.tool_env, LANG=lang, XDG_RUNTIME_DIR=self.runtime_dir)
        for name in list(env):
            if name.startswith("QT_"):
                del env[name]
        env["QT_QPA_PLATFORM"] = "xcb"
        return env

    # Input through the X server's test extension, as from a real mouse and keyboard.

    def click(self, x, y):
        self.run("xdotool", "mousemove", str(x), str(y), "click", "1")

    def key(self, *keys):
        self.run("xdotool", "key", "--clearmodifiers", *keys)

    def type(self, text):
        self.run("xdotool", "type", "--clearmodifiers", "--delay", "20", "--", text)

    def clipboard(self):
        result = self.run("xclip", "-o", "-selection", "clipboard", check=False)
        return result.stdout.decode(errors="replace") if result.returncode == 0 else None

    def pixels(self, x, y, width, height):
        """The screen's pixels in a rectangle, as rows of (r, g, b)."""
        ppm = self.run("import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
                       "-depth", "8", "ppm:-").stdout
        magic, size, maximum, data = ppm.split(b"\n", 3)
        if magic != b"P6" or maximum != b"255":
            raise Failure("import gave no 8-bit PPM")
        width, height = map(int, size.split())
        return [[tuple(data[(row * width + column) * 3:(row * width + column) * 3 + 3])
                 for column in range(width)] for row in range(height)]

    def screenshot(self, path, x, y, width, height):
        self.run("import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                 path)


class Window:
    """One run of the application and its main window; a context manager that ends the process
    if it is still running at the end."""

    def __init__(self, session, app, lang, name):
        self.session = session
        self.log_name = f"{name}.log"
        with open(os.path.join(session.workdir, self.log_name), "wb") as log:
            self.process = subprocess.Popen([app], env=session.app_env(lang),
                                            cwd=session.workdir, stdin=subprocess.DEVNULL,
                                            stdout=log, stderr=subprocess.STDOUT)
        self.id = None

    def __enter__(self):
        try:
            found = wait_until(f"the window {CAPTION!r} shows", lambda: self.find(CAPTION), bool)
            if len(found) != 1:
                raise Failure(f"{len(found)} windows captioned {CAPTION!r}")
            self.id = found[0]
            self.wait_painted()
        except BaseException:
            self.kill()
            raise
        return self

    def __exit__(self, *exception):
        self.kill()

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def log(self):
        return self.session.log(self.log_name)

    def find(self, caption):
        """This process's visible windows with this caption."""
        if self.process.poll() is not None:
            raise Failure(f"yingli ended with code {self.process.returncode} "
                          f"while a window was awaited; its output: {self.log()!r}")
        result = self.session.run("xdotool", "search", "--all", "--onlyvisible", "--pid",
                                  str(self.process.pid), "--name", f"^{re.escape(caption)}$",
                                  check=False)
        return result.stdout.decode().split()

    def client(self):
        """The client area's left, top, width, height on the screen."""
        return self.session.geometry(self.id)[:4]

    def frame(self):
        """The outer frame's left, top, width, height on the screen: the window manager's
        window that holds the client area, caption bar and border included."""
        window = self.id
        while True:
            tree = self.session.output("xwininfo", "-id", window, "-tree")
            parent = re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1)
            root = re.search(r"Root window id: (0x[0-9a-f]+)", tree).group(1)
            if parent == root:
                break
            window = parent
        left, top, width, height, border = self.session.geometry(window)
        return left - border, top - border, width + 2 * border, height + 2 * border

    def caption_bar_height(self):
        """The frame's width above the client area, from the window manager's own account."""
        extents = self.session.output("xprop", "-id", self.id, "_NET_FRAME_EXTENTS")
        left, right, top, bottom = re.findall(r"\d+", extents.split("=")[1])
        return int(top)

    def client_pixels(self):
        return self.session.pixels(*self.client())

    def wait_painted(self):
        """Waits until the client area shows the white of its edit fields and holds still."""
        previous = None

        def settled(pixels):
            nonlocal previous
            done = pixels == previous and any((255, 255, 255) in row for row in pixels)
            previous = pixels
            return done

        wait_until("the window is painted", self.client_pixels, settled)

    def count(self, rectangle, kind):
        """How many pixels of a kind of colour a rectangle of the current page shows."""
        left, top, _, _ = self.client()
        x, y, width, height = rectangle
        rows = self.session.pixels(left + PAGE_ORIGIN[0] + x, top + PAGE_ORIGIN[1] + y, width,
                                   height)
        return sum(kind(*pixel) for row in rows for pixel in row)

    def click_client(self, x, y):
        left, top, _, _ = self.client()
        self.session.click(left + x, top + y)

    def click_control(self, control, not_under=None):
        """Clicks the middle of a control; with not_under, makes sure that window does not
        cover that point."""
        x, y = centre(control)
        x, y = PAGE_ORIGIN[0] + x, PAGE_ORIGIN[1] + y
        if not_under:
            left, top, _, _ = self.client()
            over_left, over_top, over_width, over_height, _ = self.session.geometry(not_under)
            if (over_left <= left + x < over_left + over_width
                    and over_top <= top + y < over_top + over_height):
                raise Failure(f"window {not_under} covers the control at {control[:2]}")
        self.click_client(x, y)

    def show_torsion_page(self):
        self.click_client(*TORSION_TAB)
        wait_until("the torsion page shows its title", lambda: self.count(TITLE_STRIP, fuchsia_ish),
                   lambda count: count > 200)

    def show_axial_page(self):
        self.click_client(*AXIAL_TAB)
        wait_until("the axial page shows", lambda: self.count(TITLE_STRIP, fuchsia_ish),
                   lambda count: count == 0)

    def enter(self, field, text):
        """Types text into a field over whatever it held."""
        self.click_control(field)
        self.session.key("ctrl+a")
        self.session.type(text)

    def expect_text(self, field, expected):
        """Waits until the field's text, copied to the clipboard, is the one expected."""
        self.click_control(field)
        self.session.key("ctrl+a", "ctrl+c")
        wait_until(f"the field at {field[:2]} of its page holds {expected!r}",
                   self.session.clipboard, lambda text: text == expected)

    def screenshot(self, path):
        self.session.screenshot(path, *self.frame())

    def error_box(self):
        """Waits for the error box and returns its window."""
        found = wait_until(f"the error box {BOX_CAPTION!r} shows",
                           lambda: self.find(BOX_CAPTION), bool)
        return found[0]

    def close_error_box(self, box):
        """Presses Enter on the error box's OK button and waits until the box has gone."""
        self.session.run("xdotool", "windowactivate", "--sync", box)
        self.session.key("Return")
        wait_until("the error box closes", lambda: self.find(BOX_CAPTION), lambda found: not found)

    def wait_active(self):
        wait_until("the window has the focus",
                   lambda: self.session.run("xdotool", "getactivewindow", check=False)
                   .stdout.decode().strip(),
                   lambda active: active == self.id)

    def wait_exit(self, how):
        try:
            code = self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure(f"yingli still runs {TIMEOUT:.0f} s after {how}") from None
        if code != 0:
            raise Failure(f"yingli exited with code {code} after {how}; "
                          f"its output: {self.log()!r}")


def check_geometry(window):
    wait_until(f"the frame's top-left corner stands at {FRAME_AT}", window.frame,
               lambda frame: frame[:2] == FRAME_AT)
    left, top, width, height = window.client()
    if (width, height) != CLIENT_SIZE:
        raise Failure(f"client area {width}x{height}, expected {CLIENT_SIZE[0]}x{CLIENT_SIZE[1]}")
    frame = window.frame()
    if not (frame[0] < left and frame[1] < top and left + width <= frame[0] + frame[2]
            and top + height <= frame[1] + frame[3]):
        raise Failure(f"client area {left, top, width, height} is not inside the frame {frame}")


OPENBOX_CONFIG = os.path.join(HERE, "openbox-rc.xml")


class SessionTestCase(unittest.TestCase):
    """One X session with its window manager for all the tests of a class. The command line
    (main) sets `app`, the yingli executable, and `screenshots`, the folder for the PNGs."""

    app = None
    screenshots = None
    tools = ("Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import", "xclip")

    @classmethod
    def setUpClass(cls):
        if cls.app is None:
            raise RuntimeError("no application given: run with --app build/yingli")
        missing = [tool for tool in cls.tools if shutil.which(tool) is None]
        if missing:
            raise RuntimeError(f"{', '.join(missing)} missing: scripts/deps.sh installs them")
        workdir = tempfile.TemporaryDirectory(prefix="yingli-e2e-")
        cls.addClassCleanup(workdir.cleanup)
        cls.session = XSession(workdir.name)
        cls.addClassCleanup(cls.session.close)
        cls.session.start(OPENBOX_CONFIG)

    def window(self, lang, name):
        """A run of the application in this session, as a context manager (Window)."""
        return Window(self.session, self.app, lang, name)

    def screenshot(self, window, name):
        if self.screenshots:
            window.screenshot(os.path.join(self.screenshots, name))


def main(test_case=SessionTestCase, description=__doc__):
    """Reads --app and --screenshots, hands the rest of the command line to unittest."""
    parser = argparse.ArgumentParser(description=description.splitlines()[0])
    parser.add_argument("--app", required=True, help="the yingli executable")
    parser.add_argument("--screenshots", help="folder for the PNG screenshots")
    args, rest = parser.parse_known_args()
    test_case.app = os.path.abspath(args.app)
    if args.screenshots:
        test_case.screenshots = os.path.abspath(args.screenshots)
        os.makedirs(test_case.screenshots, exist_ok=True)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


#!/usr/bin/env python3
"""yingli on a Wayland desktop with no X server at all.

Starts its own headless Weston (Debian's weston, its headless backend, on a socket of its own
in a runtime folder of its own) and its own session D-Bus, and the application with only
WAYLAND_DISPLAY to find a display: no DISPLAY, no QT_QPA_PLATFORM, so Qt has to take its Wayland
plugin by itself. Then, as a screen reader does (accessibility_test.Screen, through pyatspi), it
finds the window with its 15 fields, enters a compressive force on the axial page, presses 计算
and reads the result fields, which must hold the texts the X test reads (window_test.py), and
closes the window with 退出, after which the process must end with code 0.

Nothing here waits for a fixed time: every wait polls for a condition (e2e_support.wait_until).

Usage: wayland_test.py --app build/yingli [unittest options]
Needs: weston, dbus-daemon, at-spi2-core and python3-pyatspi (for the system's Python 3, which
must run this script).
"""

import importlib
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # importing the other tests leaves no cache in the source tree
import accessibility_test  # noqa: E402
import e2e_support  # noqa: E402
from e2e_support import TIMEOUT, Failure, wait_until  # noqa: E402

# The axial page's check with a compressive force, as the X test enters it (window_test.py,
# test_axial_check_overwrites_its_result_fields): the same texts on either display server.
FORCE_FIELD = "所受拉压力 (N)"
FORCE = "-5000"
AXIAL_RESULTS = {"当前应力 (MPa)": "-1.54332066028505", "许用拉压力 (N)": "1052924.4128047",
                 "许用拉压力 (kgf)": "105292.44128047"}


class WestonSession:
    """A headless Weston on a socket of its own; the attributes are those of e2e_support's
    XSession that accessibility_test.start_session_bus uses."""

    def __init__(self, workdir):
        self.workdir = workdir
        self.runtime_dir = os.path.join(workdir, "runtime")
        self.socket = "wayland-yingli"
        self.process = None
        self.tool_env = None

    def start(self):
        os.mkdir(self.runtime_dir, 0o700)
        self.tool_env = dict(os.environ, LANG="C.UTF-8", XDG_RUNTIME_DIR=self.runtime_dir)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "LC_ALL", "LANGUAGE", "XAUTHORITY"):
            self.tool_env.pop(name, None)
        with open(os.path.join(self.workdir, "weston.log"), "wb") as log:
            self.process = subprocess.Popen(
                ["weston", "--backend=headless-backend.so", "--no-config", "--idle-time=0",
                 "--width=1280", "--height=1024", f"--socket={self.socket}"],
                env=self.tool_env, stdin=subprocess.DEVNULL, stdout=log,
                stderr=subprocess.STDOUT)

        def listening():
            if self.process.poll() is not None:
                raise Failure(f"weston ended with code {self.process.returncode}: "
                              f"{self.log('weston.log')!r}")
            socket = os.path.join(self.runtime_dir, self.socket)
            return os.path.exists(socket + ".lock") and os.path.exists(socket)

        wait_until("weston listens on its socket", listening, bool)

    def log(self, name):
        with open(os.path.join(self.workdir, name), errors="replace") as log:
            return log.read().strip()

    def close(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=TIMEOUT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class WaylandTest(unittest.TestCase):
    app = None

    @classmethod
    def setUpClass(cls):
        if cls.app is None:
            raise RuntimeError("no application given: run with --app build/yingli")
        missing = [tool for tool in ("weston", "dbus-daemon") if shutil.which(tool) is None]
        if missing or importlib.util.find_spec("pyatspi") is None:
            raise RuntimeError(f"{', '.join(missing) or 'pyatspi'} missing: scripts/deps.sh "
                               "installs weston, dbus-daemon and python3-pyatspi")
        workdir = tempfile.TemporaryDirectory(prefix="yingli-wayland-")
        cls.addClassCleanup(workdir.cleanup)
        cls.session = WestonSession(workdir.name)
        cls.addClassCleanup(cls.session.close)
        cls.session.start()
        bus, cls.bus_address = accessibility_test.start_session_bus(cls.session)
        cls.addClassCleanup(accessibility_test.stop_session_bus, bus)
        # This script is the screen reader, on the same session bus; with no X display, the
        # accessibility bus is found through the session bus alone.
        os.environ.pop("DISPLAY", None)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        os.environ.update(DBUS_SESSION_BUS_ADDRESS=cls.bus_address,
                          XDG_RUNTIME_DIR=cls.session.runtime_dir)
        cls.pyatspi = importlib.import_module("pyatspi")

    def test_axial_check_and_exit_on_wayland(self):
        """Only WAYLAND_DISPLAY: the window shows, 计算 writes the X test's texts, 退出 ends with
        code 0"""
        env = dict(self.session.tool_env, WAYLAND_DISPLAY=self.session.socket,
                   DBUS_SESSION_BUS_ADDRESS=self.bus_address,
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        for name in list(env):
            if name.startswith("QT_QPA") or name.startswith("LC_"):
                del env[name]
        log_path = os.path.join(self.session.workdir, "yingli.log")
        with open(log_path, "wb") as log:
            process = subprocess.Popen([self.app], env=env, cwd=self.session.workdir,
                                       stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT)
        def output():
            with open(log_path, errors="replace") as log:
                return log.read().strip()

        try:
            screen = accessibility_test.Screen(self.pyatspi, process)
            screen.find_window()
            force = screen.one("axial", "text", FORCE_FIELD)
            force.queryEditableText().setTextContents(FORCE)
            wait_until(f"{FORCE_FIELD} reads {FORCE}",
                       accessibility_test.quietly(lambda: accessibility_test.text_of(force)),
                       lambda text: text == FORCE)
            accessibility_test.press(screen.one("axial", "push button", "计算"))
            fields = {name: screen.one("axial", "text", name) for name in AXIAL_RESULTS}
            seen = wait_until(
                "the axial results read as on X",
                accessibility_test.quietly(
                    lambda: {name: accessibility_test.text_of(node) for name, node in
                             fields.items()}),
                lambda texts: texts == AXIAL_RESULTS)
            print(f"      on Wayland, after {FORCE_FIELD} {FORCE} and 计算: {seen}")
            accessibility_test.press(screen.one("axial", "push button", "退出"))
            try:
                code = process.wait(timeout=TIMEOUT)
            except subprocess.TimeoutExpired:
                raise Failure(f"yingli still runs {TIMEOUT:.0f} s after 退出") from None
            if code != 0:
                raise Failure(f"yingli exited with code {code} after 退出")
            print(f"      退出 ends the process with code 0; its output: {output()!r}")
        except Failure as failure:
            raise Failure(f"{failure}; yingli's output: {output()!r}") from None
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()


if __name__ == "__main__":
    e2e_support.main(WaylandTest, description=__doc__)

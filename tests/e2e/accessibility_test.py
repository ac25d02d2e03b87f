#!/usr/bin/env python3
"""yingli as a screen reader finds it, through the AT-SPI bridge.

Starts its own Xvfb with openbox (window_test.XSession), its own session D-Bus, on which the
AT-SPI bus launcher and registry start when first asked for, and the application with Qt's AT-SPI
bridge switched on. Then it does what an assistive technology does, through pyatspi: finds the
application and its window in the accessible tree, reads the names of every field and button of
both pages, opens the torsion page by its tab's action, presses 开始计算 by its action and reads
the verdict and the result fields, enters a negative yield strength through the editable-text
interface and reads the unsafe verdict, clears the page, and closes the window with 退出, after
which the process must end with code 0. It prints every name it saw.

Nothing here waits for a fixed time: every wait polls for a condition (window_test.wait_until).

Usage: accessibility_test.py --app build/yingli
Needs: what window_test.py needs, dbus-daemon, at-spi2-core and python3-pyatspi (for the
system's Python 3, which must run this script).
"""

import argparse
import importlib
import importlib.util
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # importing window_test leaves no cache in the source tree
from window_test import TIMEOUT, Failure, XSession, wait_until  # noqa: E402

APP_NAME = "yingli"
CAPTION = "轴的应力校核"

# What each page holds for a screen reader: the fields' names (caption and unit) and the
# buttons' names ("清  空" is read as the word).
TORSION_FIELDS = ["圆截面外径D (mm)", "圆截面内径d (mm)", "所受扭矩 (N·m)", "最大扭转切应力 (MPa)",
                  "材料屈服强度 (MPa)", "安全系数", "许用扭转切应力 (MPa)"]
TORSION_BUTTONS = ["开始计算", "清空", "退出"]
AXIAL_FIELDS = ["材料屈服强度 (MPa)", "安全系数", "轴的外径 (mm)", "轴的内径 (mm)", "所受拉压力 (N)",
                "许用拉压力 (N)", "当前应力 (MPa)", "许用拉压力 (kgf)"]
AXIAL_BUTTONS = ["计算", "退出"]
TORSION_TAB = "轴的扭转应力"


def start_session_bus(session):
    """A private session bus for the application and this script; the AT-SPI launcher is
    activated on it and keeps its sockets in the session's runtime folder. Returns the bus
    process and its address. Its own session holds the bus and all it starts, so that they end
    together (stop_session_bus)."""
    env = dict(session.tool_env, XDG_RUNTIME_DIR=session.runtime_dir)
    read_end, write_end = os.pipe()
    with open(os.path.join(session.workdir, "dbus.log"), "wb") as log:
        bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", f"--print-address={write_end}"],
            pass_fds=(write_end,), env=env, stdin=subprocess.DEVNULL, stdout=log,
            stderr=subprocess.STDOUT, start_new_session=True)
    os.close(write_end)
    with os.fdopen(read_end, "rb") as pipe:
        address = pipe.readline().strip()
    if not address:
        stop_session_bus(bus)
        raise Failure(f"dbus-daemon gave no address: {session.log('dbus.log')!r}")
    return bus, address.decode()


def stop_session_bus(bus):
    """Ends the bus with the AT-SPI launcher, its bus and the registry that it started."""
    try:
        os.killpg(bus.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    try:
        bus.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        os.killpg(bus.pid, signal.SIGKILL)
        bus.wait()


def descendants(node, accept):
    """The accessible objects under node (itself included) that accept() takes, in tree order."""
    found = []
    stack = [node]
    while stack:
        current = stack.pop()
        if accept(current):
            found.append(current)
        stack.extend(reversed([current.getChildAtIndex(i) for i in range(current.childCount)]))
    return found


def role(node):
    return node.getRoleName()


def quietly(observe):
    """observe(), or None while the tree is still being built or changes under it."""
    def wrapped():
        try:
            return observe()
        except Exception:  # pyatspi raises GLib errors of several kinds for a vanishing object
            return None
    return wrapped


def press(node):
    """Runs an object's "Press" action, as a screen reader's activate command does."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise Failure(f"{role(node)} {node.name!r} offers no Press action, only {names}")
    action.doAction(names.index("Press"))


def text_of(node):
    return node.queryText().getText(0, -1)


class Screen:
    """The application's accessible tree, as a screen reader walks it."""

    def __init__(self, pyatspi, process):
        self.pyatspi = pyatspi
        self.process = process
        self.window = None
        self.pages = {}

    def find_window(self):
        def observe():
            if self.process.poll() is not None:
                raise Failure(f"yingli ended with code {self.process.returncode}")
            desktop = self.pyatspi.Registry.getDesktop(0)
            apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
            for app in apps:
                if app is not None and app.name == APP_NAME:
                    frames = descendants(app, lambda n: role(n) == "frame" and n.name == CAPTION)
                    if frames and len(descendants(frames[0], lambda n: role(n) == "text")) == 15:
                        return frames[0]
            return None

        self.window = wait_until(f"the application {APP_NAME!r} shows its window {CAPTION!r} "
                                 "with its 15 fields on the accessibility bus", quietly(observe),
                                 bool)
        print(f"      application {APP_NAME!r}, {role(self.window)} {self.window.name!r}")
        # The pages are the two panes that hold the fields; the torsion page has 开始计算.
        for page in descendants(self.window, lambda n: any(
                role(n.getChildAtIndex(i)) == "text" for i in range(n.childCount))):
            names = [page.getChildAtIndex(i).name for i in range(page.childCount)]
            self.pages["torsion" if "开始计算" in names else "axial"] = page

    def children(self, page, kind):
        node = self.pages[page]
        return [node.getChildAtIndex(i) for i in range(node.childCount)
                if role(node.getChildAtIndex(i)) == kind]

    def one(self, page, kind, name):
        found = [n for n in self.children(page, kind) if n.name == name]
        if len(found) != 1:
            raise Failure(f"{len(found)} {kind}s named {name!r} on the {page} page")
        return found[0]

    def showing(self, node):
        return node.getState().contains(self.pyatspi.STATE_SHOWING)


def check_names(screen):
    for page, fields, buttons in (("torsion", TORSION_FIELDS, TORSION_BUTTONS),
                                  ("axial", AXIAL_FIELDS, AXIAL_BUTTONS)):
        if page not in screen.pages:
            raise Failure(f"no {page} page in the tree; pages found: {sorted(screen.pages)}")
        seen_fields = [n.name for n in screen.children(page, "text")]
        seen_buttons = [n.name for n in screen.children(page, "push button")]
        labels = [n.name for n in screen.children(page, "label")]
        print(f"      {page} page: fields {seen_fields}")
        print(f"      {page} page: buttons {seen_buttons}")
        print(f"      {page} page: labels {labels}")
        if sorted(seen_fields) != sorted(fields):
            raise Failure(f"the {page} page's fields read {seen_fields}, expected {fields}")
        if sorted(seen_buttons) != sorted(buttons):
            raise Failure(f"the {page} page's buttons read {seen_buttons}, expected {buttons}")
    tabs = descendants(screen.window, lambda n: role(n) == "page tab")
    print(f"      tabs: {[tab.name for tab in tabs]}")


def check_torsion_page(screen):
    """The torsion page driven through the accessibility interfaces alone."""
    tab = [n for n in descendants(screen.window, lambda n: role(n) == "page tab")
           if n.name == TORSION_TAB]
    if len(tab) != 1:
        raise Failure(f"{len(tab)} tabs named {TORSION_TAB!r}")
    press(tab[0])
    wait_until("the torsion page shows", quietly(lambda: screen.showing(screen.pages["torsion"])),
               bool)

    # The verdict is the page's one label without a caption of its own until a check runs.
    empty = [n for n in screen.children("torsion", "label") if n.name == ""]
    if len(empty) != 1:
        raise Failure(f"{len(empty)} empty labels on the torsion page, expected the verdict only")
    verdict = empty[0]

    press(screen.one("torsion", "push button", "开始计算"))
    seen = wait_until("the verdict reads 设计参数安全", quietly(lambda: verdict.name),
                      lambda name: name == "设计参数安全")
    stress = text_of(screen.one("torsion", "text", "最大扭转切应力 (MPa)"))
    allowed = text_of(screen.one("torsion", "text", "许用扭转切应力 (MPa)"))
    print(f"      after 开始计算: verdict {seen!r}, 最大扭转切应力 {stress!r}, "
          f"许用扭转切应力 {allowed!r}")
    if (stress, allowed) != ("47.7702767624291", "162.5"):
        raise Failure(f"the result fields read {stress!r} and {allowed!r}")

    yield_strength = screen.one("torsion", "text", "材料屈服强度 (MPa)")
    yield_strength.queryEditableText().setTextContents("-650")
    wait_until("the yield strength reads -650", quietly(lambda: text_of(yield_strength)),
               lambda text: text == "-650")
    press(screen.one("torsion", "push button", "开始计算"))
    seen = wait_until("the verdict reads 设计参数不安全", quietly(lambda: verdict.name),
                      lambda name: name == "设计参数不安全")
    print(f"      after a yield strength of -650 and 开始计算: verdict {seen!r}")

    press(screen.one("torsion", "push button", "清空"))
    wait_until("清空 empties the verdict", quietly(lambda: verdict.name), lambda name: name == "")
    print("      after 清空: verdict ''")

    press(screen.one("torsion", "push button", "退出"))
    try:
        code = screen.process.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure(f"yingli still runs {TIMEOUT:.0f} s after 退出 was pressed") from None
    if code != 0:
        raise Failure(f"yingli exited with code {code} after 退出")
    print("      退出 ends the process with code 0")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True, help="the yingli executable")
    args = parser.parse_args()
    app = os.path.abspath(args.app)
    openbox_config = os.path.join(os.path.dirname(os.path.abspath(__file__)), "openbox-rc.xml")

    for tool in ("Xvfb", "openbox", "xprop", "dbus-daemon"):
        if shutil.which(tool) is None:
            print(f"{tool} is missing: scripts/deps.sh installs it", file=sys.stderr)
            return 1
    if importlib.util.find_spec("pyatspi") is None:
        print(f"pyatspi is missing for {sys.executable}: scripts/deps.sh installs "
              "python3-pyatspi for the system's Python 3", file=sys.stderr)
        return 1

    passed = failed = 0
    with tempfile.TemporaryDirectory(prefix="yingli-atspi-") as workdir:
        session = XSession(workdir)
        bus = None
        process = None
        try:
            try:
                session.start(openbox_config)
                bus, address = start_session_bus(session)
            except (Failure, subprocess.TimeoutExpired) as failure:
                print(f"FAIL  the X server, its window manager and the session bus: {failure}")
                return 1
            # This script is the screen reader: it reaches the accessibility bus through the
            # same session bus and display as the application.
            os.environ.update(DISPLAY=session.display, DBUS_SESSION_BUS_ADDRESS=address,
                              XDG_RUNTIME_DIR=session.runtime_dir)
            os.environ.pop("AT_SPI_BUS_ADDRESS", None)
            pyatspi = importlib.import_module("pyatspi")

            env = dict(session.app_env("C.UTF-8"), DBUS_SESSION_BUS_ADDRESS=address,
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
            with open(os.path.join(workdir, "yingli.log"), "wb") as log:
                process = subprocess.Popen([app], env=env, cwd=workdir, stdin=subprocess.DEVNULL,
                                           stdout=log, stderr=subprocess.STDOUT)
            screen = Screen(pyatspi, process)
            for name, case in (("the window and every name on both pages",
                                lambda: (screen.find_window(), check_names(screen))),
                               ("the torsion page through its actions and texts",
                                lambda: check_torsion_page(screen))):
                started = time.monotonic()
                try:
                    case()
                except (Failure, subprocess.TimeoutExpired) as failure:
                    failed += 1
                    print(f"FAIL  {name}: {failure}")
                    if process.poll() is not None:
                        print(f"      yingli's output: {session.log('yingli.log')!r}")
                    break
                passed += 1
                print(f"ok    {name} ({time.monotonic() - started:.1f} s)")
        finally:
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()
            if bus is not None:
                stop_session_bus(bus)
            session.close()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

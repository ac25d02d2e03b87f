#!/usr/bin/env python3
"""yingli as a screen reader finds it, through the AT-SPI bridge.

Starts its own Xvfb with openbox (e2e_support.XSession), its own session D-Bus, on which the
AT-SPI bus launcher and registry start when first asked for, and the application with Qt's AT-SPI
bridge switched on. Then it does what an assistive technology does, through pyatspi: finds the
application and its window in the accessible tree, reads the names of every field and button of
both pages, opens the torsion page by its tab's action, presses 开始计算 by its action and reads
the verdict and the result fields, enters a negative yield strength through the editable-text
interface and reads the unsafe verdict, clears the page, reads the states of the tabs and of the
disabled fields, finds the hint window as a tool tip with its text when the pointer rests over a
field, opens the help with F1 and finds it as a frame of its own whose text it reads, and closes
the window with 退出, after which the process must end with code 0. It prints every name it saw.

The tests are Python unittest cases. The X session and the bus serve every test; each test starts
its own run of the application, so one failure does not hide the next.

Nothing here waits for a fixed time: every wait polls for a condition (e2e_support.wait_until).

Usage: accessibility_test.py --app build/yingli [unittest options]
Needs: what e2e_support.py needs, dbus-daemon, at-spi2-core and python3-pyatspi (for the
system's Python 3, which must run this script).
"""

import importlib
import importlib.util
import os
import signal
import subprocess
import sys

sys.dont_write_bytecode = True  # importing e2e_support leaves no cache in the source tree
import e2e_support  # noqa: E402
from e2e_support import TIMEOUT, Failure, SessionTestCase, wait_until  # noqa: E402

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
WINDOW_HINT = "这是一个校核空心轴的扭转剪切应力的程序"
HELP_CAPTION = "轴的应力校核 - 帮助"
SIZING_CAPTION = "截面设计 - 轴的应力校核"
SIZING_FIELDS = ["所受拉压力 (N)", "材料屈服强度 (MPa)", "安全系数", "内外径之比 α", "切变模量 (GPa)",
                 "许用扭转角 (°/m)"]
SIZING_BUTTONS = ["设计", "写入校核页并计算", "关闭"]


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


def readable_text(node):
    """The node's text through its text interface, or None when it has none."""
    try:
        return text_of(node)
    except NotImplementedError:
        return None


class Screen:
    """The application's accessible tree, as a screen reader walks it."""

    def __init__(self, pyatspi, process):
        self.pyatspi = pyatspi
        self.process = process
        self.window = None
        self.pages = {}

    def find_window(self):
        def window_of(app):
            """The application's window with its 15 fields, or None; an application that is
            going away, or another run's, gives None."""
            try:
                if app is None or app.name != APP_NAME:
                    return None
                if app.get_process_id() != self.process.pid:
                    return None
                frames = descendants(app, lambda n: role(n) == "frame" and n.name == CAPTION)
                if frames and len(descendants(frames[0], lambda n: role(n) == "text")) == 15:
                    return frames[0]
            except Exception:  # pyatspi raises GLib errors of several kinds for a vanishing object
                pass
            return None

        def observe():
            if self.process.poll() is not None:
                raise Failure(f"yingli ended with code {self.process.returncode}")
            desktop = quietly(lambda: self.pyatspi.Registry.getDesktop(0))()
            if desktop is None:
                return None
            count = quietly(lambda: desktop.childCount)() or 0
            for i in range(count):
                window = window_of(quietly(lambda: desktop.getChildAtIndex(i))())
                if window is not None:
                    return window
            return None

        self.window = wait_until(f"the application {APP_NAME!r} shows its window {CAPTION!r} "
                                 "with its 15 fields on the accessibility bus", observe, bool)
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


class AccessibilityTest(SessionTestCase):
    """What a screen reader finds and does, each test on its own run of the application."""

    tools = ("Xvfb", "openbox", "xprop", "xdotool", "dbus-daemon")

    @classmethod
    def setUpClass(cls):
        if importlib.util.find_spec("pyatspi") is None:
            raise RuntimeError(f"pyatspi is missing for {sys.executable}: scripts/deps.sh "
                               "installs python3-pyatspi for the system's Python 3")
        super().setUpClass()
        bus, cls.bus_address = start_session_bus(cls.session)
        cls.addClassCleanup(stop_session_bus, bus)
        # This script is the screen reader: it reaches the accessibility bus through the same
        # session bus and display as the application.
        os.environ.update(DISPLAY=cls.session.display, DBUS_SESSION_BUS_ADDRESS=cls.bus_address,
                          XDG_RUNTIME_DIR=cls.session.runtime_dir)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        cls.pyatspi = importlib.import_module("pyatspi")

    def setUp(self):
        """Starts the application with Qt's AT-SPI bridge on and finds its window and pages."""
        env = dict(self.session.app_env("C.UTF-8"), DBUS_SESSION_BUS_ADDRESS=self.bus_address,
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        log_name = f"yingli-{self._testMethodName}.log"
        with open(os.path.join(self.session.workdir, log_name), "wb") as log:
            process = subprocess.Popen([self.app], env=env, cwd=self.session.workdir,
                                       stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT)
        self.addCleanup(self.end, process, log_name)
        self.screen = Screen(self.pyatspi, process)
        self.screen.find_window()

    def end(self, process, log_name):
        if process.poll() is None:
            process.kill()
            process.wait()
        elif process.returncode != 0:
            print(f"      yingli's output: {self.session.log(log_name)!r}")

    def show_torsion_page(self):
        screen = self.screen
        tab = [n for n in descendants(screen.window, lambda n: role(n) == "page tab")
               if n.name == TORSION_TAB]
        if len(tab) != 1:
            raise Failure(f"{len(tab)} tabs named {TORSION_TAB!r}")
        press(tab[0])
        wait_until("the torsion page shows",
                   quietly(lambda: screen.showing(screen.pages["torsion"])), bool)

    def verdict(self):
        """The verdict: the torsion page's one label without a caption until a check runs."""
        empty = [n for n in self.screen.children("torsion", "label") if n.name == ""]
        if len(empty) != 1:
            raise Failure(f"{len(empty)} empty labels on the torsion page, expected the verdict "
                          "only")
        return empty[0]

    def press_check(self, verdict, expected):
        press(self.screen.one("torsion", "push button", "开始计算"))
        return wait_until(f"the verdict reads {expected}", quietly(lambda: verdict.name),
                          lambda name: name == expected)

    def test_every_field_and_button_is_named(self):
        """The window and the name of every field and button on both pages"""
        screen = self.screen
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
            with self.subTest(page=page):
                if sorted(seen_fields) != sorted(fields):
                    raise Failure(f"the {page} page's fields read {seen_fields}, expected {fields}")
                if sorted(seen_buttons) != sorted(buttons):
                    raise Failure(f"the {page} page's buttons read {seen_buttons}, "
                                  f"expected {buttons}")
        tabs = descendants(screen.window, lambda n: role(n) == "page tab")
        print(f"      tabs: {[tab.name for tab in tabs]}")

    def test_torsion_check_by_its_action(self):
        """The tab's and 开始计算's actions: the safe verdict and both result fields"""
        self.show_torsion_page()
        seen = self.press_check(self.verdict(), "设计参数安全")
        stress = text_of(self.screen.one("torsion", "text", "最大扭转切应力 (MPa)"))
        allowed = text_of(self.screen.one("torsion", "text", "许用扭转切应力 (MPa)"))
        print(f"      after 开始计算: verdict {seen!r}, 最大扭转切应力 {stress!r}, "
              f"许用扭转切应力 {allowed!r}")
        if (stress, allowed) != ("47.7702767624291", "162.5"):
            raise Failure(f"the result fields read {stress!r} and {allowed!r}")

    def test_typed_yield_strength_gives_the_unsafe_verdict(self):
        """A negative yield strength, entered through the editable-text interface: unsafe"""
        self.show_torsion_page()
        verdict = self.verdict()
        yield_strength = self.screen.one("torsion", "text", "材料屈服强度 (MPa)")
        yield_strength.queryEditableText().setTextContents("-650")
        wait_until("the yield strength reads -650", quietly(lambda: text_of(yield_strength)),
                   lambda text: text == "-650")
        seen = self.press_check(verdict, "设计参数不安全")
        print(f"      after a yield strength of -650 and 开始计算: verdict {seen!r}")

    def test_clear_empties_the_verdict(self):
        """清空 by its action takes a verdict away"""
        self.show_torsion_page()
        verdict = self.verdict()
        self.press_check(verdict, "设计参数安全")
        press(self.screen.one("torsion", "push button", "清空"))
        wait_until("清空 empties the verdict", quietly(lambda: verdict.name),
                   lambda name: name == "")
        print("      after 清空: verdict ''")

    def test_states_of_tabs_and_disabled_fields(self):
        """The shown page's tab is SELECTED, the other not; the disabled result fields are
        neither FOCUSABLE nor EDITABLE, the input fields both"""
        pyatspi = self.pyatspi

        def states(node):
            state = node.getState()
            return {name for name, value in (("selected", pyatspi.STATE_SELECTED),
                                              ("focusable", pyatspi.STATE_FOCUSABLE),
                                              ("editable", pyatspi.STATE_EDITABLE))
                    if state.contains(value)}

        def tab_states():
            return {n.name: "selected" in states(n)
                    for n in descendants(self.screen.window, lambda n: role(n) == "page tab")}

        seen = wait_until("the axial tab is selected", quietly(tab_states),
                          lambda tabs: tabs == {TORSION_TAB: False, "轴的拉压应力": True})
        print(f"      tabs selected: {seen}")
        self.show_torsion_page()
        wait_until("the torsion tab is selected", quietly(tab_states),
                   lambda tabs: tabs == {TORSION_TAB: True, "轴的拉压应力": False})
        for name, expected in (("最大扭转切应力 (MPa)", set()), ("许用扭转切应力 (MPa)", set()),
                               ("圆截面外径D (mm)", {"focusable", "editable"})):
            seen = states(self.screen.one("torsion", "text", name)) - {"selected"}
            print(f"      {name}: {sorted(seen)}")
            self.assertEqual(seen, expected, name)

    def test_hint_window_reads_as_a_tool_tip(self):
        """The pointer resting over a field whose text fits shows the window's hint as a tool
        tip; over a result that does not fit its box, the tool tip holds the result whole"""
        pyatspi = self.pyatspi
        app = self.screen.window.parent

        def rest_over(node):
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            self.session.run("xdotool", "mousemove", "0", "0")
            self.session.run("xdotool", "mousemove", str(box.x + box.width // 2),
                             str(box.y + box.height // 2))

        def tool_tip():
            shown = descendants(app, lambda n: role(n) == "tool tip" and self.screen.showing(n))
            return shown[0].name if len(shown) == 1 else None

        rest_over(self.screen.one("axial", "text", "安全系数"))
        seen = wait_until("a tool tip with the window's hint", quietly(tool_tip),
                          lambda name: name == WINDOW_HINT)
        print(f"      over 安全系数: tool tip {seen!r}")
        press(self.screen.one("axial", "push button", "计算"))
        result = self.screen.one("axial", "text", "许用拉压力 (kgf)")
        whole = wait_until("the result in kgf", quietly(lambda: text_of(result)), bool)
        rest_over(result)
        seen = wait_until("a tool tip with the whole result", quietly(tool_tip),
                          lambda name: name == whole)
        print(f"      over 许用拉压力 (kgf): tool tip {seen!r}")

    def test_help_is_a_frame_with_its_text(self):
        """F1 in the window opens the help as a frame of its own, beside the window, holding one
        text, read-only, that reads the help"""
        app = self.screen.window.parent
        window = self.session.output("xdotool", "search", "--all", "--onlyvisible", "--pid",
                                     str(self.screen.process.pid), "--name", f"^{CAPTION}$")
        self.session.run("xdotool", "windowactivate", "--sync", window.split()[0])
        self.session.key("F1")

        def help_frame():
            frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
            found = [n for n in frames if role(n) == "frame" and n.name == HELP_CAPTION]
            return found[0] if len(found) == 1 else None

        frame = wait_until(f"a frame {HELP_CAPTION!r} of the application", quietly(help_frame),
                           bool)
        texts = wait_until("the help's text", quietly(lambda: [
            (role(n), readable_text(n)) for n in descendants(frame, lambda n: n is not frame)
            if readable_text(n)]), bool)
        print(f"      help: {role(frame)} {frame.name!r} holding "
              f"{[(kind, text[:12] + '…') for kind, text in texts]}")
        self.assertEqual([kind for kind, _ in texts], ["text"])
        for line in ("一、轴的扭转应力", "二、轴的拉压应力", "τmax = T/Wp/10⁶"):
            self.assertIn(line, texts[0][1])

    def test_sizing_window_by_its_key_and_actions(self):
        """Ctrl+J opens 截面设计 as a window of its own with every field named; 设计 by its action
        lists the results by name; 写入校核页并计算 writes the recommended shaft into the page,
        whose fields then read the sizing's texts"""
        app = self.screen.window.parent
        window = self.session.output("xdotool", "search", "--all", "--onlyvisible", "--pid",
                                     str(self.screen.process.pid), "--name", f"^{CAPTION}$")
        self.session.run("xdotool", "windowactivate", "--sync", window.split()[0])
        self.session.key("ctrl+j")

        def sizing_frame():
            frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
            found = [n for n in frames
                     if role(n) == "dialog" and n.name == SIZING_CAPTION]
            return found[0] if len(found) == 1 else None

        frame = wait_until(f"a window {SIZING_CAPTION!r} of the application",
                           quietly(sizing_frame), bool)
        print(f"      sizing: {role(frame)} {frame.name!r}")
        fields = [n.name for n in descendants(frame, lambda n: role(n) == "text")]
        buttons = [n.name for n in descendants(frame, lambda n: role(n) == "push button")]
        print(f"      sizing: fields {fields}, buttons {buttons}")
        self.assertEqual(fields, SIZING_FIELDS)
        self.assertEqual(buttons, SIZING_BUTTONS)

        def field(name):
            found = [n for n in descendants(frame, lambda n: role(n) == "text") if n.name == name]
            return found[0] if len(found) == 1 else None

        def button(name):
            return [n for n in descendants(frame, lambda n: role(n) == "push button")
                    if n.name == name][0]

        press(button("设计"))
        outer = wait_until("the recommended outer diameter", quietly(
            lambda: text_of(field("推荐轴的外径 (mm)"))), bool)
        stress = text_of(field("推荐轴的当前应力 (MPa)"))
        verdict = text_of(field("推荐轴的强度（|F| ≤ [F]）"))
        print(f"      after 设计: 推荐轴的外径 {outer!r}, 当前应力 {stress!r}, 强度 {verdict!r}")
        self.assertEqual((outer, verdict), ("6.7", "满足"))
        press(button("写入校核页并计算"))
        written = wait_until("the axial page's outer diameter reads the recommended one",
                             quietly(lambda: text_of(self.screen.one("axial", "text",
                                                                     "轴的外径 (mm)"))),
                             lambda text: text == outer)
        shown = wait_until("the axial page's stress reads the sizing's",
                           quietly(lambda: text_of(self.screen.one("axial", "text",
                                                                   "当前应力 (MPa)"))),
                           lambda text: text == stress)
        print(f"      after 写入校核页并计算: 轴的外径 {written!r}, 当前应力 {shown!r}")

    def test_exit_button_ends_the_process(self):
        """退出 by its action ends the process with code 0"""
        self.show_torsion_page()
        press(self.screen.one("torsion", "push button", "退出"))
        try:
            code = self.screen.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure(f"yingli still runs {TIMEOUT:.0f} s after 退出 was pressed") from None
        if code != 0:
            raise Failure(f"yingli exited with code {code} after 退出")
        print("      退出 ends the process with code 0")


if __name__ == "__main__":
    e2e_support.main(description=__doc__)

#!/usr/bin/env python3
"""A random user of yingli's window, end to end on a real X server.

Starts its own Xvfb with openbox (e2e_support.XSession) and its own session bus with the
accessibility bus (accessibility_test.start_session_bus), launches yingli with Qt's AT-SPI bridge
on, and acts on the window at random, as a user might: texts from a table of ordinary and hostile
inputs typed, pasted or appended into any field of the shown page, the pages' buttons (开始计算,
清空, 计算), the tabs, Ctrl+S through the save dialog into a temporary folder, F1 and Esc for the
help window, resizing, minimising and restoring, copying a field, and now and then closing the
window (退出 or Alt+F4) and starting it again under another LANG. Input goes through the X
server's test extension (xdotool, xclip); what the window shows is read through the
accessibility bus (pyatspi); the oracle is the same binary's command line, `yingli batch PAGE`,
run on the page's field texts in the window's locale.

After every action it checks what a user would trust:
  - the process runs, and its output holds no sanitizer report (on the sanitizers' build);
  - the action is answered: every wait gives up after a generous timeout, and that is a finding
    (a hang), with the seed and the action's number;
  - after 开始计算 or 计算 (or Ctrl+S, which presses it first) the result fields and the verdict
    hold what `yingli batch` gives for the page's texts, and an error box shows exactly where the
    batch gives an error, with the same text (the box's Ctrl+C copy holds it whole);
  - while an error box of the torsion page shows, no verdict shows beside it; an error of the
    axial page leaves its results as they were; the window takes no input while the box is up;
  - the verdict stays as the last check or 清空 left it, whatever else happens;
  - a typed, pasted or appended text stands in the field exactly as entered, and Ctrl+C on a
    field copies its whole text;
  - a saved report is a PDF whose text holds the results;
  - the window keeps its size and place; F1 gives one help window, Esc there closes it;
  - 退出 and Alt+F4 end the process with code 0, its output clean.

Seeded and replayable: action n draws from its own generator, seeded by the run's seed and n, so
a replay with the same seed repeats the same actions on the same texts. Each run takes a fresh
seed unless --seed or YINGLI_SEED gives one; the seed is printed first, and a finding prints the
seed, the action's number, the command that replays it and the last actions.

Usage: monkey_test.py --app build/yingli [--seed N] [--actions N] [--seconds S] [--first N]
                      [--keep-going] [--workdir DIR] [--screenshots DIR] [--verbose]
  --actions: stop after so many; --seconds: how long to act (with neither,
  YINGLI_MONKEY_SECONDS or 60); with both, whichever comes first. --keep-going: after a
  finding, go on with a new window (a long run); --first N: begin at action N with a new
  window, which replays what followed such a restart. --workdir keeps the session's folder
  (logs, saved reports) there instead of a temporary one; --verbose prints every action.
Needs: what accessibility_test.py needs (the system's Python 3 with pyatspi), and pdftotext.
"""

import argparse
import csv
import importlib
import io
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

sys.dont_write_bytecode = True  # importing e2e_support leaves no cache in the source tree
import accessibility_test  # noqa: E402
from e2e_support import (OPENBOX_CONFIG, TIMEOUT, Failure, Window, XSession,  # noqa: E402
                         wait_until)

CAPTION = "轴的应力校核"
HELP_CAPTION = "轴的应力校核 - 帮助"
SAVE_CAPTION = "保存计算书"
LANGS = ("C.UTF-8", "zh_CN.UTF-8", "de_DE.UTF-8")

# Each page's fields by their accessible names: the inputs in the batch's column order, then the
# results in its order. The axial page's results take typing too; the torsion page's are disabled.
PAGES = {
    "torsion": {
        "inputs": ["圆截面外径D (mm)", "圆截面内径d (mm)", "所受扭矩 (N·m)", "材料屈服强度 (MPa)", "安全系数"],
        "results": ["最大扭转切应力 (MPa)", "许用扭转切应力 (MPa)"],
        "typable": ["圆截面外径D (mm)", "圆截面内径d (mm)", "所受扭矩 (N·m)", "材料屈服强度 (MPa)",
                    "安全系数"],
        "tab": "轴的扭转应力",
        "check": "开始计算",
        "exit": "退出",
    },
    "axial": {
        "inputs": ["材料屈服强度 (MPa)", "安全系数", "轴的外径 (mm)", "轴的内径 (mm)", "所受拉压力 (N)"],
        "results": ["当前应力 (MPa)", "许用拉压力 (N)", "许用拉压力 (kgf)"],
        "typable": ["材料屈服强度 (MPa)", "安全系数", "轴的外径 (mm)", "轴的内径 (mm)", "所受拉压力 (N)",
                    "当前应力 (MPa)", "许用拉压力 (N)", "许用拉压力 (kgf)"],
        "tab": "轴的拉压应力",
        "check": "计算",
        "exit": "退出",
    },
}
SAFE, UNSAFE = "设计参数安全", "设计参数不安全"

# What a sanitizer writes when it finds something (AddressSanitizer, LeakSanitizer,
# UndefinedBehaviorSanitizer).
SANITIZER_REPORT = re.compile(r"ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error:|"
                              r"SUMMARY: \w+Sanitizer|WARNING: \w+Sanitizer")

# ---- The texts ----

# Numbers that show where the reading stops; "\u00a02" begins with a no-break space.
NUMBER_EDGES = [
    "0", "-0", ".", "-.", "5.", ".5", "5e", "1e400", "1e-400", "1e308", "2e308", "1e-320",
    "1e4932", "1e4933", "1e-4951", "1e5000", "0e9999", "1.2e4932", "00082", "35e0", "1E+03",
    "6.5e+002", "1 2", "e5", "+-1", "1..2", "1.2.3", "0x10", "$10", "1,5", "1_000", "Infinity",
    "NaN", "inf", "1e", "1e+", "--5", " 2 ", "\u00a02", "82,5", "0,0", ",5", "1.000,5",
]
MARKUP = [
    "<b>x</b>", "<img src=x>", "<img src=\"x\" onerror=\"alert(1)\">",
    "<a href=\"http://x\">link</a>", "<i>", "</b>", "<html><body><h1>big</h1></body></html>",
    "<qt>rich", "&amp; &lt;b&gt; &#x41; &nbsp;", "<font color=red size=7>82</font>",
    "<span style=\"font-size:200px\">5</span>", "<!-- 82 -->", "<script>while(1);</script>",
    "<![CDATA[1]]>", "[b]x[/b] *x* _x_",
]
FORMATS = [
    "%s %n %1", "%s", "%n", "%1", "%d%d%d%d", "%%", "%1%2%3", "%x %p", "%.9999f", "%*s",
    "%-99999999s", "{0} {}", "${HOME}", "%1 %L1 %n", "%0", "%99", "\\n\\t\\0", "'", "\"", "'%s'",
    "$(reboot)", "`id`", "; rm -rf /", "\\", "../../etc/passwd", "C:\\CON",
]
NON_ASCII = [
    "应力", "圆截面外径D", "设计参数安全", "ÄÖÜäöüß", "é", "ﬁ", "Ωμπ", "\u22125", "８２", "٨٢", "߀",
    "５０００", "½", "²", "Ⅻ", "℃", "שלום", "مرحبا", "\u202e82", "\u200f", "a\u200db", "\ufeff82",
    "\u300082", "😀", "👨‍👩‍👧", "𝟖𝟐", "𠀀", "e\u0301", "Z̵̡̢̛͈̝͍", "\ufffd",
]
# Characters no key types: a paste brings them in (never a zero character, which neither the X
# clipboard's text nor the accessibility bus carries whole).
CONTROL = ["\t", "\n", "\r", "\r\n", "\x1b[31m", "\x7f", "\x01\x02\x03", "\x08", "\u0085",
           "\u2028", "\u2029", "\x0b\x0c", "82\n", "\t650"]
LONG_LENGTH = 32000


def marker(number):
    """A character of the private use area, which no text of the tables holds, for action
    `number`: one of its own, as an undo key may bring back an earlier action's."""
    return chr(0xE000 + number % 0x1900)


def as_pasted(text):
    """The text a paste puts into a field: Qt reads the X clipboard's UTF-8 with
    QString::fromUtf8, which drops a byte order mark at its start (one inside stays)."""
    return text[1:] if text.startswith("\ufeff") else text


def typable(text):
    """Whether xdotool can type the text key by key: printable ASCII, short."""
    return len(text) <= 40 and all(" " <= c <= "~" for c in text)


class Texts:
    """Texts for the fields from one action's generator, numbers with the session's mark."""

    def __init__(self, rng, mark):
        self.rng = rng
        self.mark = mark

    def digits(self, count):
        return "".join(self.rng.choice("0123456789") for _ in range(count))

    def number(self):
        """A number as a user may write it: a sign, digits with a mark among them, an exponent,
        blanks around; within the double range or far outside it."""
        rng = self.rng
        mark = self.mark if rng.random() < 0.9 else ("," if self.mark == "." else ".")
        text = " " * rng.randint(1, 3) if rng.random() < 0.05 else ""
        if rng.random() < 0.15:
            text += rng.choice("-+")
        if rng.random() < 0.75:
            text += self.digits(rng.randint(1, 4))
            if rng.random() < 0.3:
                text += mark + self.digits(rng.randint(0, 3))
        else:
            whole = rng.randint(0, 39 if rng.random() < 0.1 else 7)
            text += self.digits(whole)
            if whole == 0 or rng.random() < 0.5:
                text += mark + self.digits(rng.randint(0, 29))
            if rng.random() < 0.4:
                text += rng.choice("eE") + (rng.choice("+-") if rng.random() < 0.5 else "")
                text += str(rng.randint(0, 19) if rng.random() < 0.7 else rng.randint(0, 5199))
        if rng.random() < 0.05:
            text += " "
        return text

    def decimal(self, low, high, places):
        """A number between low and high with up to `places` decimals, in the session's mark."""
        value = self.rng.uniform(low, high)
        text = f"{value:.{self.rng.randint(0, places)}f}"
        return text.replace(".", self.mark)

    def shaft(self, page):
        """The five inputs of a shaft as engineers size them, in the page's order: an outer
        diameter of 10 to 300 mm with a bore below it, a torque or a force, a yield strength
        and a safety factor; a negative load now and then."""
        rng = self.rng
        outer = rng.uniform(10, 300)
        D = self.decimal(outer, outer, 2)
        d = "0" if rng.random() < 0.2 else self.decimal(0, float(D.replace(",", ".")) * 0.95, 2)
        strength = self.decimal(150, 1200, 1)
        n = self.decimal(1, 5, 2)
        sign = "-" if rng.random() < 0.1 else ""
        if page == "torsion":
            return [D, d, sign + self.decimal(10, 50000, 1), strength, n]
        return [strength, n, D, d, sign + self.decimal(100, 2000000, 0)]

    def hostile(self):
        rng = self.rng
        kind = rng.randrange(6)
        if kind == 0:
            return rng.choice(MARKUP)
        if kind == 1:
            return rng.choice(FORMATS)
        if kind == 2:
            if rng.random() < 0.7:
                return rng.choice(NON_ASCII)
            blocks = [(0xA0, 0xFF), (0x370, 0x3FF), (0x4E00, 0x9FFF), (0xAC00, 0xD7A3),
                      (0x1F300, 0x1F6FF), (0x20000, 0x2A6DF)]
            return "".join(chr(rng.randint(*rng.choice(blocks))) for _ in range(rng.randint(1, 6)))
        if kind == 3:
            return rng.choice(CONTROL)
        if kind == 4:
            return rng.choice(NUMBER_EDGES)
        return "" if rng.random() < 0.5 else " " * rng.randint(1, 3)

    def long(self):
        """32,000 characters: digits that mean 1, digits past any range, or a piece over and
        over."""
        rng = self.rng
        kind = rng.randrange(4)
        if kind == 0:
            return "0" * (LONG_LENGTH - 1) + "1"
        if kind == 1:
            return "0" + self.mark + "0" * (LONG_LENGTH - 3) + "1"
        if kind == 2:
            return "9" * LONG_LENGTH
        piece = self.hostile() or "<b>"
        return (piece * (LONG_LENGTH // len(piece) + 1))[:LONG_LENGTH]

    def any(self):
        """Any text a user might put into a field, most of them numbers."""
        rng = self.rng
        kind = rng.randrange(100)
        if kind < 45:
            return self.number()
        if kind < 55:
            return rng.choice(NUMBER_EDGES)
        if kind < 57:
            return self.long()
        if kind < 80:
            return self.hostile()
        return "".join(self.number() if rng.random() < 0.4 else self.hostile()
                       for _ in range(rng.randint(2, 4)))


# ---- The oracle ----

class Outcome:
    """What `yingli batch` gives for one row: the results in the page's order, the verdict (the
    torsion page's; "" for the axial page) and the error box's text ("" when the check ran)."""

    def __init__(self, results, verdict, error):
        self.results, self.verdict, self.error = results, verdict, error

    def __repr__(self):
        return (f"error {short(self.error)}" if self.error
                else f"results {self.results} verdict {self.verdict!r}")


def short(text, room=80):
    shown = repr(text)
    return shown if len(shown) <= room else f"{shown[:room - 20]}…({len(text)} chars)"


# ---- The user ----

class NamedWindow(Window):
    """The application's run, its windows found by their _NET_WM_NAME, which is UTF-8 in any
    locale: where the session's locale is not installed (de_DE.UTF-8 here gives the decimal comma
    by its name alone), the C library cannot encode the caption's ICCCM name, WM_NAME, which
    xdotool's search by name reads."""

    def find(self, caption):
        if self.process.poll() is not None:
            raise Failure(f"yingli ended with code {self.process.returncode} "
                          f"while a window was awaited; its output: {self.log()!r}")
        found = self.session.run("xdotool", "search", "--all", "--onlyvisible", "--pid",
                                 str(self.process.pid), "--name", "", check=False)
        windows = []
        for window in found.stdout.decode().split():
            name = self.session.run("xprop", "-id", window, "_NET_WM_NAME", check=False)
            match = re.search(r'= "(.*)"$', name.stdout.decode(errors="replace").strip())
            if match and match.group(1) == caption:
                windows.append(window)
        return windows


class Finding(Exception):
    """Something a user would not trust."""


class Monkey:
    def __init__(self, app, seed, session, bus_address, pyatspi, workdir):
        self.app = app
        # The error box's caption: the executable's name.
        self.box_caption = os.path.basename(app)
        self.seed = seed
        self.session = session
        self.bus_address = bus_address
        self.pyatspi = pyatspi
        self.workdir = workdir
        self.home = os.path.join(workdir, "home")
        self.saves = os.path.join(workdir, "saves")
        os.makedirs(os.path.join(self.home, "Documents"))
        os.makedirs(self.saves)
        self.history = []
        self.counts = {}
        self.runs = 0
        self.window = None

    # -- the application --

    def start(self, lang):
        """Starts yingli under the LANG and finds its window on the screen and on the bus."""
        self.runs += 1
        self.lang = lang
        self.mark = "," if lang.startswith("de_") else "."
        env = dict(self.session.app_env(lang), DBUS_SESSION_BUS_ADDRESS=self.bus_address,
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", HOME=self.home)
        self.env = env
        plain = self.session.app_env
        self.session.app_env = lambda _lang: env
        try:
            self.window = NamedWindow(self.session, self.app, lang, f"yingli-{self.runs}")
        finally:
            self.session.app_env = plain
        self.log_seen = 0
        self.log_text = ""
        self.window.__enter__()
        self.screen = accessibility_test.Screen(self.pyatspi, self.window.process)
        self.screen.find_window()
        empty = [n for n in self.screen.children("torsion", "label") if n.name == ""]
        if len(empty) != 1:
            raise Finding(f"{len(empty)} empty labels on the new window's torsion page, "
                          "expected the verdict only")
        self.verdict_label = empty[0]
        self.fields = {page: {name: self.screen.one(page, "text", name)
                              for name in set(info["inputs"] + info["results"])}
                       for page, info in PAGES.items()}
        self.page = "axial"  # the page that opens
        self.verdict = ""
        self.box = None
        self.box_page = None
        self.errors_in_a_row = 0
        self.help = "closed"
        self.minimised = False
        self.client = self.window.client()
        self.check_page()

    def stop(self):
        if self.window:
            self.window.kill()
            self.window = None

    def read_log(self):
        """What the process wrote since the last look."""
        with open(os.path.join(self.session.workdir, self.window.log_name), "rb") as log:
            log.seek(self.log_seen)
            new = log.read()
        self.log_seen += len(new)
        return new.decode(errors="replace")

    def check_log(self):
        new = self.read_log()
        self.log_text = (self.log_text + new)[-100000:]
        if SANITIZER_REPORT.search(new):
            raise Finding(f"a sanitizer report in yingli's output:\n{new}")

    # -- reading the window through the accessibility bus --

    def read(self, what, observe):
        """observe() on the bus; a call that fails outright is tried again, and one that gets no
        answer for TIMEOUT seconds is a hang."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            try:
                return observe()
            except Exception as error:  # pyatspi raises GLib errors of several kinds
                if self.window.process.poll() is not None:
                    raise Finding(f"yingli ended with code {self.window.process.returncode} "
                                  f"while {what} was read") from None
                if time.monotonic() > deadline:
                    raise Finding(f"{what}: no answer on the accessibility bus for "
                                  f"{TIMEOUT:.0f} s ({error})") from None
                time.sleep(0.05)

    def text(self, page, name):
        node = self.fields[page][name]
        return self.read(f"the field {name} of the {page} page",
                         lambda: accessibility_test.text_of(node))

    def texts(self, page, names):
        return [self.text(page, name) for name in names]

    def verdict_text(self):
        return self.read("the verdict", lambda: self.verdict_label.name)

    def centre_of(self, node, what):
        def observe():
            box = node.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
            return box.x + box.width // 2, box.y + box.height // 2
        return self.read(what, observe)

    def button(self, page, name):
        return self.read(f"the button {name}",
                         lambda: self.screen.one(page, "push button", name))

    def tab(self, page):
        return self.read(f"the tab {PAGES[page]['tab']}", lambda: [
            n for n in accessibility_test.descendants(
                self.screen.window, lambda n: accessibility_test.role(n) == "page tab")
            if n.name == PAGES[page]["tab"]][0])

    def shown_page(self):
        """The page whose tab is selected."""
        selected = self.pyatspi.STATE_SELECTED
        return self.read("the selected tab", lambda: [
            page for page in PAGES if self.tab(page).getState().contains(selected)])

    def check_page(self):
        wait_until(f"the {self.page} page is the one shown", self.shown_page,
                   lambda pages: pages == [self.page])

    # -- the screen --

    def windows(self, caption):
        return self.window.find(caption)

    def active(self):
        return self.session.run("xdotool", "getactivewindow", check=False).stdout.decode().strip()

    def activate_main(self):
        """Brings the main window to the front, as a click on its caption does."""
        if self.active() != self.window.id:
            self.session.run("xdotool", "windowactivate", "--sync", self.window.id, check=False)
            wait_until("the window has the focus", self.active,
                       lambda active: active == self.window.id)

    def click(self, node, what):
        x, y = self.centre_of(node, what)
        self.session.click(x, y)

    def focus_field(self, name):
        """Clicks a field of the shown page and waits until it has the focus; a field that has
        it already is not clicked. openbox takes each click on a window first and lets it go on
        to the window (its click to focus), so that keys sent at once could reach the window
        before the click does."""
        node = self.fields[self.page][name]
        focused = self.pyatspi.STATE_FOCUSED
        if self.read(name, lambda: node.getState().contains(focused)):
            return
        self.click(node, name)
        wait_until(f"the field {name} has the focus",
                   lambda: self.read(name, lambda: node.getState().contains(focused)), bool)

    def set_clipboard(self, text):
        """Makes xclip own the clipboard with the text; it serves it until another program
        takes the clipboard."""
        path = os.path.join(self.workdir, "clipboard.txt")
        with open(path, "w", encoding="utf-8", newline="") as out:
            out.write(text)
        subprocess.run(["xclip", "-selection", "clipboard", "-i", path],
                       env=self.session.tool_env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=TIMEOUT,
                       check=True)
        # xclip's parent returns before its child's request for the clipboard has surely
        # reached the X server: a paste at once could still get the clipboard's last owner's.
        wait_until(f"the clipboard holds {short(text)}", self.clipboard,
                   lambda seen: seen == text)

    def clipboard(self):
        result = self.session.run("xclip", "-o", "-selection", "clipboard", check=False)
        return result.stdout.decode("utf-8", errors="replace") if result.returncode == 0 else None

    # -- the oracle --

    def batch(self, page, inputs):
        """`yingli batch PAGE` on one row of the inputs, in the window's locale."""
        rows = io.StringIO(newline="")
        writer = csv.writer(rows, quoting=csv.QUOTE_ALL, lineterminator="\n")
        # The header first, so that a row of the inputs' own names is still a row of inputs.
        writer.writerow(["D", "d", "T", "sigma-s", "n"] if page == "torsion"
                        else ["sigma-s", "n", "D", "d", "F"])
        writer.writerow(inputs)
        env = {k: v for k, v in self.env.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        try:
            done = subprocess.run([self.app, "batch", page], input=rows.getvalue().encode(),
                                  capture_output=True, env=env, timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Finding(f"`yingli batch {page}` gave no answer in {TIMEOUT:.0f} s on "
                          f"{[short(t) for t in inputs]}") from None
        stderr = done.stderr.decode(errors="replace")
        if done.returncode != 0 or SANITIZER_REPORT.search(stderr):
            raise Finding(f"`yingli batch {page}` ended with code {done.returncode} on "
                          f"{[short(t) for t in inputs]}: {stderr}")
        table = list(csv.reader(io.StringIO(done.stdout.decode(), newline="")))
        if len(table) != 2:
            raise Finding(f"`yingli batch {page}` gave {len(table)} rows for one: {table!r:.300}")
        row = table[1]
        count = len(PAGES[page]["results"])
        if page == "torsion":
            return Outcome(row[:count], row[count], row[count + 1])
        return Outcome(row[:count], "", row[count])

    # -- the actions --

    def act(self, number):
        """Action `number`: drawn from its own generator, so that a replay repeats it."""
        rng = random.Random(f"{self.seed}/{number}")
        self.number = number
        if self.minimised:
            return self.restore(rng)
        if self.box:
            return self.answer_box(rng)
        roll = rng.randrange(1000)
        # After an error, a user fills the page in afresh as often as not.
        if self.errors_in_a_row and roll < 500:
            return self.fill_page(rng)
        for limit, action in ((250, self.enter_text), (290, self.append_text),
                              (410, self.fill_page), (640, self.press_check),
                              (670, self.press_clear), (740, self.switch_page),
                              (800, self.save_report), (830, self.copy_field),
                              (860, self.help_key), (890, self.escape_key),
                              (915, self.resize), (940, self.minimise),
                              (995, self.edit_keys), (1000, self.close_window)):
            if roll < limit:
                return action(rng)
        raise AssertionError(roll)

    def count(self, name):
        self.counts[name] = self.counts.get(name, 0) + 1

    def field_for(self, rng):
        return rng.choice(PAGES[self.page]["typable"])

    def enter(self, rng, name, text, how=None):
        """Clicks the field and puts the text in place of what it held: typed key by key where
        xdotool can type it, else pasted; an empty text by Ctrl+A and BackSpace."""
        self.activate_main()
        if how is None:
            how = ("typed" if rng.random() < 0.7 else "pasted") if typable(text) else "pasted"
        if text == "":
            how = "emptied"
        self.focus_field(name)
        self.session.key("ctrl+a")
        if how == "typed":
            self.session.type(text)
        elif how == "pasted":
            self.set_clipboard(text)
            self.session.key("ctrl+v")
        else:
            self.session.key("BackSpace")
        self.count(how)
        if len(text) >= LONG_LENGTH:
            self.count("long texts")
        arrived = as_pasted(text) if how == "pasted" else text
        wait_until(f"the field {name} holds the {how} text {short(arrived)}",
                   lambda: self.text(self.page, name), lambda seen: seen == arrived)
        return f"{how} {short(text)} into {name}"

    def enter_text(self, rng):
        name = self.field_for(rng)
        texts = Texts(rng, self.mark)
        return self.enter(rng, name, texts.any() if rng.random() < 0.6 else texts.number())

    def append_text(self, rng):
        """Clicks the field, goes to its end and types or pastes more."""
        name = self.field_for(rng)
        before = self.text(self.page, name)
        texts = Texts(rng, self.mark)
        addition = texts.number() if rng.random() < 0.5 else texts.hostile()
        if not addition or len(before) + len(addition) > LONG_LENGTH:
            addition = "5"
        self.activate_main()
        self.focus_field(name)
        self.session.key("End")
        if typable(addition) and rng.random() < 0.5:
            how = "typed"
            self.session.type(addition)
        else:
            how = "pasted"
            self.set_clipboard(addition)
            self.session.key("ctrl+v")
        self.count("appended")
        arrived = as_pasted(addition) if how == "pasted" else addition
        wait_until(f"the field {name} holds its text with {short(arrived)} {how} at its end",
                   lambda: self.text(self.page, name), lambda seen: seen == before + arrived)
        return f"{how} {short(addition)} at the end of {name}"

    def fill_page(self, rng):
        """A user filling in the page: mostly a shaft as engineers size them, else a number of
        any shape into each input, now and then something else."""
        texts = Texts(rng, self.mark)
        kind = rng.random()
        if kind < 0.6:
            values = texts.shaft(self.page)
        else:
            values = [texts.number() if kind < 0.9 or rng.random() < 0.8 else texts.hostile()
                      for _ in PAGES[self.page]["inputs"]]
        done = [self.enter(rng, name, text)
                for name, text in zip(PAGES[self.page]["inputs"], values)]
        return f"filled the {self.page} page: " + "; ".join(done)

    def edit_keys(self, rng):
        """Caret keys, Delete, BackSpace and undo in a field. What they leave is not foretold;
        a marker pasted after them shows when every key has been taken, and BackSpace takes it
        out again."""
        name = self.field_for(rng)
        self.activate_main()
        self.focus_field(name)
        keys = [rng.choice(["Left", "Right", "Home", "End", "shift+Left", "shift+End",
                            "BackSpace", "Delete", "ctrl+z", "ctrl+Left"])
                for _ in range(rng.randint(1, 6))]
        self.session.key(*keys)
        mark = marker(self.number)
        self.set_clipboard(mark)
        self.session.key("ctrl+v")
        wait_until(f"the field {name} takes the keys", lambda: self.text(self.page, name),
                   lambda seen: mark in seen)
        self.session.key("BackSpace")
        wait_until(f"BackSpace takes the marker out of {name}",
                   lambda: self.text(self.page, name), lambda seen: mark not in seen)
        self.count("edit keys")
        return f"pressed {' '.join(keys)} in {name}"

    def read_inputs(self, page):
        return self.texts(page, PAGES[page]["inputs"])

    def press_check(self, rng):
        """开始计算 or 计算, by a click on the button."""
        page = self.page
        self.activate_main()
        inputs = self.read_inputs(page)
        before = self.texts(page, PAGES[page]["results"])
        expected = self.batch(page, inputs)
        self.click(self.button(page, PAGES[page]["check"]), PAGES[page]["check"])
        self.expect_outcome(page, inputs, before, expected)
        self.count("checks")
        return f"pressed {PAGES[page]['check']} on {[short(t, 40) for t in inputs]}: {expected}"

    def expect_outcome(self, page, inputs, before, expected):
        """The window after a press of the page's check: the batch's results and verdict, or its
        error in a box."""
        results = PAGES[page]["results"]
        if not expected.error:
            self.count("checks that ran")
        self.errors_in_a_row = self.errors_in_a_row + 1 if expected.error else 0
        if expected.error:
            self.box = wait_until("the error box shows", lambda: self.windows(self.box_caption),
                                  bool)[0]
            self.box_page = page
            self.box_error = expected.error
            self.count("error boxes")
            if page == "torsion":
                self.verdict = ""
                seen = self.verdict_text()
                if seen:
                    raise Finding(f"the verdict {seen!r} shows beside the error box "
                                  f"{short(expected.error)}")
            else:
                after = self.texts(page, results)
                if after != before:
                    raise Finding(f"the axial check ended in an error and its results changed "
                                  f"from {before} to {after}")
            return
        shown = wait_until(f"the results read {expected.results}",
                           lambda: self.texts(page, results),
                           lambda seen: seen == expected.results or self.windows(self.box_caption))
        if self.windows(self.box_caption):
            raise Finding(f"an error box showed where the batch gives {expected} "
                          f"(the fields read {shown})")
        if page == "torsion":
            self.verdict = expected.verdict
            wait_until(f"the verdict reads {expected.verdict!r}", self.verdict_text,
                       lambda seen: seen == expected.verdict)

    def answer_box(self, rng):
        """The error box first: its Ctrl+C copy holds the batch's error whole; now and then a
        click on the window behind it, which must take nothing; then Return, Esc, space, a click
        on its button or Alt+F4 closes it."""
        box = self.box
        self.session.run("xdotool", "windowactivate", "--sync", box, check=False)
        wait_until("the error box has the focus", self.active, lambda active: active == box)
        done = []
        placeholder = f"monkey {self.seed}"
        self.set_clipboard(placeholder)
        self.session.key("ctrl+c")
        rule = "---------------------------\n"
        copied = wait_until("the box's Ctrl+C copies its text", self.clipboard,
                            lambda text: text and text != placeholder)
        if f"\n{rule}{self.box_error}\n{rule}" not in copied:
            raise Finding(f"the error box's text {short(copied, 400)} is not the batch's "
                          f"{short(self.box_error, 400)}")
        done.append("copied the box's text")
        if rng.random() < 0.2:
            page = self.page
            name = rng.choice(PAGES[page]["typable"])
            before = self.text(page, name)
            x, y = self.centre_of(self.fields[page][name], name)
            box_left, box_top, box_width, box_height, _ = self.session.geometry(box)
            if not (box_left <= x < box_left + box_width and box_top <= y < box_top + box_height):
                self.session.click(x, y)
                self.session.type("7")
                done.append(f"clicked {name} behind the box and typed 7")
                # Whatever the keys reached, it was not the field.
                if self.text(page, name) != before:
                    raise Finding(f"{name} took input while the error box was up")
                self.session.run("xdotool", "windowactivate", "--sync", box, check=False)
                wait_until("the error box has the focus again", self.active,
                           lambda active: active == box)
        how = rng.choice(["Return", "Escape", "space", "click", "alt+F4"])
        if how == "click":
            left, top, width, height, _ = self.session.geometry(box)
            buttons = self.read("the box's button", lambda: [
                n for n in accessibility_test.descendants(
                    self.screen.window.parent, lambda n: accessibility_test.role(n) ==
                    "push button" and n.name not in ("开始计算", "清空", "退出", "计算"))])
            inside = [b for b in buttons
                      if left <= self.centre_of(b, "the box's button")[0] < left + width
                      and top <= self.centre_of(b, "the box's button")[1] < top + height]
            if inside:
                self.click(inside[0], "the box's button")
            else:
                how = "Return"
        if how != "click":
            self.session.key(how)
        wait_until(f"{how} closes the error box", lambda: self.windows(self.box_caption),
                   lambda found: not found)
        done.append(f"closed it with {how}")
        self.box = None
        return "; ".join(done)

    def press_clear(self, rng):
        """清空 on the torsion page (on the axial page a switch there first)."""
        if self.page != "torsion":
            self.show_page("torsion", rng)
        self.activate_main()
        self.click(self.button("torsion", "清空"), "清空")
        names = PAGES["torsion"]["inputs"] + PAGES["torsion"]["results"]
        wait_until("清空 empties the torsion page", lambda: self.texts("torsion", names),
                   lambda seen: seen == [""] * len(names))
        self.verdict = ""
        wait_until("清空 takes the verdict away", self.verdict_text, lambda seen: seen == "")
        self.count("清空")
        return "pressed 清空"

    def show_page(self, page, rng):
        self.activate_main()
        if rng.random() < 0.75:
            how = "a click on its tab"
            self.click(self.tab(page), PAGES[page]["tab"])
        else:
            how = "Ctrl+Tab"
            self.session.key("ctrl+Tab")
        self.page = page
        self.check_page()
        self.count("page switches")
        return f"showed the {page} page by {how}"

    def switch_page(self, rng):
        return self.show_page("axial" if self.page == "torsion" else "torsion", rng)

    def save_report(self, rng):
        """Ctrl+S: the page's check first, then the save dialog, where a path in the session's
        folder is typed and accepted (or Esc cancels); the PDF then holds the results."""
        page = self.page
        self.activate_main()
        inputs = self.read_inputs(page)
        before = self.texts(page, PAGES[page]["results"])
        expected = self.batch(page, inputs)
        self.session.key("ctrl+s")
        if expected.error:
            self.expect_outcome(page, inputs, before, expected)
            return f"Ctrl+S on {[short(t, 40) for t in inputs]}: {expected}"
        dialog = wait_until("the save dialog shows", lambda: self.windows(SAVE_CAPTION), bool)[0]
        self.expect_outcome(page, inputs, before, expected)
        self.session.run("xdotool", "windowactivate", "--sync", dialog, check=False)
        wait_until("the save dialog has the focus", self.active, lambda active: active == dialog)
        if rng.random() < 0.2:
            self.session.key("Escape")
            wait_until("Esc closes the save dialog", lambda: self.windows(SAVE_CAPTION),
                       lambda found: not found)
            self.count("saves cancelled")
            return f"Ctrl+S, then Esc in the save dialog ({expected})"
        self.count("saves")
        path = os.path.join(self.saves, f"r{self.counts['saves']}-{page}.pdf")
        self.session.key("ctrl+a")
        self.session.type(path)
        self.session.key("Return")
        deadline = time.monotonic() + 10
        while self.windows(SAVE_CAPTION):
            # A completion list that the typing opened takes the first Return; a user presses
            # it again.
            if time.monotonic() > deadline:
                self.session.key("Return")
                deadline = time.monotonic() + TIMEOUT
            time.sleep(0.05)
        wanted = expected.results + ([expected.verdict] if expected.verdict else [])

        def pdf_text():
            if not os.path.exists(path) or os.path.getsize(path) == 0:
                return None
            done = subprocess.run(["pdftotext", "-enc", "UTF-8", path, "-"],
                                  capture_output=True, timeout=TIMEOUT)
            return " ".join(done.stdout.decode(errors="replace").split()) \
                if done.returncode == 0 else None

        wait_until(f"the saved report {os.path.basename(path)} holds {wanted}", pdf_text,
                   lambda text: text is not None and all(v in text for v in wanted))
        return f"Ctrl+S, saved {os.path.basename(path)} ({expected})"

    def copy_field(self, rng):
        """Ctrl+A and Ctrl+C in a field: the clipboard holds its whole text."""
        name = self.field_for(rng)
        self.activate_main()
        text = self.text(self.page, name)
        placeholder = f"monkey {self.seed} {rng.random()}"
        self.set_clipboard(placeholder)
        self.focus_field(name)
        self.session.key("ctrl+a", "ctrl+c")
        if text == "":
            # Nothing selected, nothing copied: the placeholder stays.
            return f"copied the empty {name}"
        copied = wait_until(f"Ctrl+C copies {name}", self.clipboard,
                            lambda seen: seen is not None and seen != placeholder)
        if copied != text:
            raise Finding(f"Ctrl+C on {name} copied {short(copied)}, the field holds "
                          f"{short(text)}")
        self.count("copies")
        return f"copied {name} ({short(text)})"

    def help_key(self, rng):
        """F1 in the window: one help window, in front."""
        self.activate_main()
        if rng.random() < 0.5:
            name = self.field_for(rng)
            self.focus_field(name)
        self.session.key("F1")
        found = wait_until("F1 shows one help window", lambda: self.windows(HELP_CAPTION),
                           lambda found: len(found) == 1)
        wait_until("the help window has the focus", self.active,
                   lambda active: active == found[0])
        self.help = "open"
        self.count("F1")
        return "pressed F1"

    def escape_key(self, rng):
        """Esc: in the help window it closes it; in the main window it changes nothing."""
        helps = self.windows(HELP_CAPTION)
        if helps and rng.random() < 0.7:
            self.session.run("xdotool", "windowactivate", "--sync", helps[0], check=False)
            wait_until("the help window has the focus", self.active,
                       lambda active: active == helps[0])
        active = self.active()
        self.session.key("Escape")
        self.count("Esc")
        if helps and active == helps[0]:
            wait_until("Esc closes the help window", lambda: self.windows(HELP_CAPTION),
                       lambda found: not found)
            self.help = "closed"
            return "pressed Esc in the help window"
        return "pressed Esc in the window"

    def resize(self, rng):
        """Resizes the main window (which keeps its size) or the help window."""
        helps = self.windows(HELP_CAPTION)
        width, height = rng.randint(50, 1400), rng.randint(50, 1100)
        if helps and rng.random() < 0.4:
            self.session.run("xdotool", "windowsize", helps[0], str(width), str(height),
                             check=False)
            self.count("resizes")
            return f"resized the help window to {width}x{height}"
        self.session.run("xdotool", "windowsize", self.window.id, str(width), str(height),
                         check=False)
        self.count("resizes")
        return f"resized the window to {width}x{height}"

    def minimise(self, rng):
        self.session.run("xdotool", "windowminimize", "--sync", self.window.id)
        wait_until("the window is minimised", lambda: self.windows(CAPTION),
                   lambda found: not found)
        self.minimised = True
        self.count("minimised")
        return "minimised the window"

    def restore(self, rng):
        """Brings the minimised window back, at its place and size."""
        self.session.run("xdotool", "windowactivate", "--sync", self.window.id, check=False)
        wait_until("the window shows again", lambda: self.windows(CAPTION),
                   lambda found: found == [self.window.id])
        self.minimised = False
        wait_until("the window stands where it stood, at its size", self.window.client,
                   lambda client: client == self.client)
        return "restored the window"

    def close_window(self, rng):
        """退出 or Alt+F4; the process ends with code 0, and a new one starts."""
        self.activate_main()
        if rng.random() < 0.5:
            how = "退出"
            self.click(self.button(self.page, "退出"), "退出")
        else:
            how = "Alt+F4"
            self.session.key("alt+F4")
        process = self.window.process
        try:
            code = process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Finding(f"yingli still runs {TIMEOUT:.0f} s after {how}") from None
        self.check_log()
        if code != 0:
            raise Finding(f"yingli ended with code {code} after {how}")
        self.count("closed")
        lang = rng.choice(LANGS)
        self.window = None
        self.start(lang)
        return f"closed the window by {how}; started again under LANG={lang}"

    # -- after every action --

    def check_state(self):
        """What holds whatever the action was."""
        if self.window.process.poll() is not None:
            self.check_log()
            raise Finding(f"yingli ended with code {self.window.process.returncode}")
        self.check_log()
        boxes = self.windows(self.box_caption)
        if bool(boxes) != bool(self.box):
            raise Finding("an error box shows that no check explains" if boxes
                          else "the error box went away by itself")
        seen = self.verdict_text()
        if seen != self.verdict:
            raise Finding(f"the verdict reads {seen!r}, the last check or 清空 left "
                          f"{self.verdict!r}")
        if not self.minimised:
            client = self.window.client()
            if client != self.client:
                # The window manager may still be putting it back after a resize.
                wait_until("the window keeps its place and size", self.window.client,
                           lambda c: c == self.client)


def start_lang(seed, first):
    """The LANG of a window that starts before action `first`."""
    return random.Random(f"{seed}/start/{first}").choice(LANGS)


def report(args, monkey, session, error, number, first):
    """Prints a finding: what it is, the command that replays it, the last actions, yingli's
    output and, with --screenshots, the screen."""
    kind = ("a wait that timed out (a hang, or a state that never came)"
            if isinstance(error, (Failure, subprocess.TimeoutExpired)) else "a finding")
    print(f"\n{kind} at action {number} of seed {args.seed}: {error}", file=sys.stderr)
    replay = f" --first {first}" if first != 1 else ""
    print(f"replay: {os.path.basename(sys.argv[0])} --app {args.app} --seed {args.seed}{replay} "
          f"--actions {number - first + 1}", file=sys.stderr)
    print("the last actions:\n  " + "\n  ".join(monkey.history[-15:]), file=sys.stderr)
    if monkey.window:
        print(f"yingli's output:\n{monkey.log_text[-3000:]}{monkey.read_log()[-3000:]}",
              file=sys.stderr)
        if args.screenshots:
            shot = os.path.join(args.screenshots,
                                f"screenshot-monkey-{args.seed}-{number}.png")
            session.run("import", "-window", "root", shot, check=False)
            print(f"the screen: {shot}", file=sys.stderr)
    traceback.print_exc(file=sys.stderr)
    sys.stderr.flush()


def close_last_window(monkey, seed):
    """The last window closes as a user closes it, so that a leak check runs at its exit."""
    if monkey.box:
        monkey.answer_box(random.Random(f"{seed}/end"))
    if monkey.minimised:
        monkey.restore(None)
    monkey.activate_main()
    monkey.session.key("alt+F4")
    try:
        code = monkey.window.process.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Finding(f"yingli still runs {TIMEOUT:.0f} s after Alt+F4") from None
    monkey.check_log()
    if code != 0:
        raise Finding(f"yingli ended with code {code} after the last Alt+F4")
    monkey.window = None


def run(args):
    seed = args.seed
    print(f"seed {seed} (--seed {seed} replays this run)", flush=True)
    workdir_holder = None
    if args.workdir:
        workdir = os.path.abspath(args.workdir)
        os.makedirs(workdir, exist_ok=True)
    else:
        workdir_holder = tempfile.TemporaryDirectory(prefix="yingli-monkey-")
        workdir = workdir_holder.name
    session = XSession(workdir)
    bus = None
    monkey = None
    findings = []
    try:
        session.start(OPENBOX_CONFIG)
        bus, address = accessibility_test.start_session_bus(session)
        os.environ.update(DISPLAY=session.display, DBUS_SESSION_BUS_ADDRESS=address,
                          XDG_RUNTIME_DIR=session.runtime_dir)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        pyatspi = importlib.import_module("pyatspi")
        # A call that the application does not answer for this long is a hang.
        pyatspi.setTimeout(int(TIMEOUT * 1000), int(TIMEOUT * 1000))
        monkey = Monkey(os.path.abspath(args.app), seed, session, address, pyatspi, workdir)
        first = args.first
        number = first - 1
        print(f"LANG={start_lang(seed, first)}", flush=True)
        monkey.start(start_lang(seed, first))
        acting = time.monotonic()
        while ((args.actions is None or number - args.first + 1 < args.actions)
               and time.monotonic() - acting < args.seconds):
            number += 1
            action_started = time.monotonic()
            try:
                done = monkey.act(number)
                monkey.check_state()
            except Exception as error:  # every failure of an action is a finding to report
                report(args, monkey, session, error, number, first)
                findings.append(f"action {number}: {error}")
                if not args.keep_going:
                    break
                monkey.stop()
                first = number + 1
                print(f"going on with a new window from action {first}, "
                      f"LANG={start_lang(seed, first)}", file=sys.stderr, flush=True)
                monkey.start(start_lang(seed, first))
                continue
            monkey.history.append(f"{number}: {done} [{time.monotonic() - action_started:.2f} s]")
            if args.verbose:
                print(monkey.history[-1], flush=True)
        elapsed = time.monotonic() - acting
        if not findings or args.keep_going:
            try:
                close_last_window(monkey, seed)
            except Exception as error:
                report(args, monkey, session, error, number, first)
                findings.append(f"closing the last window: {error}")
        actions = number - args.first + 1
        counts = ", ".join(f"{k} {v}" for k, v in sorted(monkey.counts.items()))
        print(f"seed {seed}: {actions} actions in {elapsed:.0f} s "
              f"({elapsed / max(actions, 1):.2f} s an action), {monkey.runs} windows; {counts}")
        print(f"{len(findings)} findings" + "".join(f"\n  {f}" for f in findings)
              if findings else "no finding", flush=True)
        return 1 if findings else 0
    finally:
        if monkey:
            monkey.stop()
        if bus:
            accessibility_test.stop_session_bus(bus)
        session.close()
        if workdir_holder:
            workdir_holder.cleanup()


def main():
    # A run ended from outside still ends what it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True, help="the yingli executable")
    parser.add_argument("--seed", type=int,
                        default=int(os.environ.get("YINGLI_SEED") or
                                    random.SystemRandom().randrange(1, 2**31)),
                        help="the run's seed (default: YINGLI_SEED, else a fresh one)")
    parser.add_argument("--actions", type=int, help="stop after this many actions")
    parser.add_argument("--first", type=int, default=1,
                        help="the first action's number: a replay from a fresh window there")
    parser.add_argument("--keep-going", action="store_true",
                        help="after a finding, report it and go on with a new window")
    parser.add_argument("--seconds", type=float,
                        help="act for this long (default: without --actions "
                        "YINGLI_MONKEY_SECONDS, else 60; with --actions no limit)")
    parser.add_argument("--screenshots", help="folder for a screenshot of a finding")
    parser.add_argument("--workdir", help="keep the session's folder here")
    parser.add_argument("--verbose", action="store_true", help="print every action")
    args = parser.parse_args()
    if args.seconds is None:
        args.seconds = (float("inf") if args.actions
                        else float(os.environ.get("YINGLI_MONKEY_SECONDS") or 60))
    for tool in ("Xvfb", "openbox", "xdotool", "xclip", "xwininfo", "xprop", "dbus-daemon",
                 "pdftotext", "import"):
        if shutil.which(tool) is None:
            print(f"{tool} missing: scripts/deps.sh installs it", file=sys.stderr)
            return 1
    return run(args)


if __name__ == "__main__":
    sys.exit(main())

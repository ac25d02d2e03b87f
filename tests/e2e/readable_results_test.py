#!/usr/bin/env python3
"""yingli's results readable, copyable and on the screen, end to end on a real X server.

Runs in e2e_support's X session (Xvfb 1280 x 1024 with openbox), driven through the X server's
test extension like a user: every result field copied to the clipboard and read back with xclip
(the disabled ones through their 复制 menu), the contrast of the disabled results' text from the
screen, a megabyte pasted into a field, Alt with a letter and a digit in a field, and the
window's place at the scales 1, 1.5 and 2. It saves screenshots of a
clipped field's hint, the copy menu, the error box of a pasted megabyte and the field holding it,
and prints the time from that paste to the box (a figure, never a condition).

Usage: readable_results_test.py --app build/yingli --screenshots build [unittest options]
"""

import math
import os
import subprocess
import sys
import time
import unittest

sys.dont_write_bytecode = True  # importing e2e_support leaves no cache in the source tree
from e2e_support import (BUTTON1, BUTTON3, EDIT1, EDIT13, EDIT14, EDIT15, PAGE_ORIGIN,  # noqa: E402
                         SCREEN, TIMEOUT, Failure, SessionTestCase, Window, centre, main,
                         wait_until)

# Controls as the form places them on their page: left, top, width, height.
EDIT2 = (144, 80, 81, 21)
EDIT4 = (168, 152, 105, 21)
EDIT5 = (392, 48, 49, 21)
EDIT7 = (392, 112, 49, 21)
EDIT8 = (160, 24, 50, 21)
EDIT9 = (376, 24, 50, 21)
DESIGNED_PLACE = (272, 335)


def luminance(pixel):
    """WCAG 2's relative luminance of an sRGB pixel."""
    def linear(value):
        c = value / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    red, green, blue = pixel
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue)


def contrast(a, b):
    darker, lighter = sorted((luminance(a), luminance(b)))
    return (lighter + 0.05) / (darker + 0.05)


class ScaledWindow(Window):
    """A run of the application with extra environment, such as QT_SCALE_FACTOR."""

    def __init__(self, session, app, lang, name, extra_env):
        plain = session.app_env
        session.app_env = lambda language: dict(plain(language), **extra_env)
        try:
            super().__init__(session, app, lang, name)
        finally:
            session.app_env = plain


class ReadableResultsTest(SessionTestCase):

    def pointer_over(self, window, control):
        """Moves the pointer over the middle of a control of the page."""
        left, top, _, _ = window.client()
        x, y = centre(control)
        self.session.run("xdotool", "mousemove", str(left + PAGE_ORIGIN[0] + x),
                         str(top + PAGE_ORIGIN[1] + y))

    def right_click(self, window, control):
        left, top, _, _ = window.client()
        x, y = centre(control)
        self.session.run("xdotool", "mousemove", str(left + PAGE_ORIGIN[0] + x),
                         str(top + PAGE_ORIGIN[1] + y), "click", "3")

    def other_windows(self, window):
        """This process's visible windows other than the main window."""
        found = self.session.run("xdotool", "search", "--all", "--onlyvisible", "--pid",
                                 str(window.process.pid), "--name", "", check=False)
        return [w for w in found.stdout.decode().split() if w != window.id]

    def set_clipboard(self, text):
        """Makes xclip own the clipboard with the text; it serves it until another program
        takes the clipboard."""
        path = os.path.join(self.session.workdir, "clipboard.txt")
        with open(path, "w") as out:
            out.write(text)
        # xclip forks a child that holds the clipboard; the parent returns at once.
        subprocess.run(["xclip", "-selection", "clipboard", "-i", path], env=self.session.tool_env,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=TIMEOUT, check=True)

    def text_contrast(self, window, control):
        """The contrast of a field's text against its face, from the screen: the face is the
        commonest colour inside the field's frame, the text its pixel furthest from the face."""
        left, top, _, _ = window.client()
        x, y, width, height = control
        inset = 4  # clear of the frame, whatever PAGE_ORIGIN's few pixels of slack
        rows = self.session.pixels(left + PAGE_ORIGIN[0] + x + inset,
                                   top + PAGE_ORIGIN[1] + y + inset, width - 2 * inset,
                                   height - 2 * inset)
        pixels = [pixel for row in rows for pixel in row]
        face = max(set(pixels), key=pixels.count)
        return max(contrast(pixel, face) for pixel in pixels)

    def copied_through_menu(self, window, control, keys):
        """Opens the field's context menu, presses the keys there, and returns what the
        clipboard then holds."""
        self.set_clipboard("")
        self.right_click(window, control)
        try:
            wait_until("the context menu shows", lambda: self.other_windows(window), bool, 5)
        except Failure:
            # A right click that comes just after the previous menu closed, while its pointer
            # grab is still being released, can be lost on the way; a user clicks again.
            self.right_click(window, control)
            wait_until("the context menu shows", lambda: self.other_windows(window), bool)
        self.session.key(*keys)
        wait_until("the context menu closes", lambda: self.other_windows(window),
                   lambda found: not found)
        return wait_until("the clipboard holds a text", self.session.clipboard, bool)

    def test_every_result_copies_exactly(self):
        """Edit13 to Edit15 through the edit menu, Edit4 and Edit7 through their 复制 menu"""
        with self.window("C.UTF-8", "copy") as window:
            window.click_control(BUTTON3)
            for field, expected in ((EDIT13, "1.54332066028505"), (EDIT14, "1052924.4128047"),
                                    (EDIT15, "105292.44128047")):
                window.click_control(field)
                self.session.key("ctrl+a")
                # The edit menu's Copy, by its accelerator.
                self.assertEqual(self.copied_through_menu(window, field, ["c"]), expected)

            window.show_torsion_page()
            window.enter(EDIT1, "1e-100")
            window.enter(EDIT2, "0")
            window.enter(EDIT5, "191.0811070497164")
            window.click_control(BUTTON1)
            # The disabled results, shortened around "…" with their exponent in sight, read at
            # 4.5:1 or more once painted.
            for name, field in (("Edit4", EDIT4), ("Edit7", EDIT7)):
                measured = wait_until(f"{name}'s text reads at 4.5:1",
                                      lambda: self.text_contrast(window, field),
                                      lambda ratio: ratio >= 4.5)
                print(f"\n      {name}: disabled text at {measured:.2f}:1", file=sys.stderr)
            if self.screenshots:
                window.screenshot(os.path.join(self.screenshots,
                                               "screenshot-disabled-results.png"))
            # The hint over the clipped Edit7 shows the digits the field cannot.
            self.pointer_over(window, EDIT7)
            hint = wait_until("the hint shows", lambda: self.other_windows(window), bool)[0]
            left, top, width, height, _ = self.session.geometry(hint)
            frame = window.frame()
            if self.screenshots:
                right = max(frame[0] + frame[2], left + width)
                bottom = max(frame[1] + frame[3], top + height)
                self.session.screenshot(os.path.join(self.screenshots, "screenshot-clipped-hint.png"),
                                        frame[0], frame[1], right - frame[0], bottom - frame[1])
            self.session.key("shift")  # a key cancels the hint

            for field, expected in ((EDIT4, "2.54647913290859E307"), (EDIT7, "47.7702767624291")):
                if field == EDIT4 and self.screenshots:
                    self.right_click(window, field)
                    menu = wait_until("the copy menu shows", lambda: self.other_windows(window),
                                      bool)[0]
                    left, top, width, height, _ = self.session.geometry(menu)
                    self.session.screenshot(
                        os.path.join(self.screenshots, "screenshot-copy-menu.png"), frame[0],
                        frame[1], max(frame[2], left + width - frame[0]),
                        max(frame[3], top + height - frame[1]))
                    self.session.key("Escape")
                    wait_until("the copy menu closes", lambda: self.other_windows(window),
                               lambda found: not found)
                self.assertEqual(self.copied_through_menu(window, field, ["Down", "Return"]),
                                 expected)

    def test_a_pasted_megabyte_is_read_whole(self):
        """999,999 zeros and a 2 as the safety factor are 2; a megabyte that is no number gives a
        box that fits the screen"""
        with self.window("C.UTF-8", "megabyte") as window:
            zeros = "0" * 999_999 + "2"
            self.set_clipboard(zeros)
            window.click_control(EDIT9)
            self.session.key("ctrl+a", "ctrl+v")
            window.click_control(BUTTON3)
            window.expect_text(EDIT14, "1052924.4128047")
            window.expect_text(EDIT9, zeros)

            sevens = "7" * 999_999 + "x"
            self.set_clipboard(sevens)
            window.click_control(EDIT8)
            self.session.key("ctrl+a")
            started = time.monotonic()
            self.session.key("ctrl+v")
            window.click_control(BUTTON3)
            box = window.error_box()
            elapsed = time.monotonic() - started
            print(f"\n      from the paste of 1,000,000 characters to the box: {elapsed * 1000:.0f} ms "
                  "(xdotool and polling included)", file=sys.stderr)
            left, top, width, height, _ = self.session.geometry(box)
            self.assertTrue(0 <= left and left + width <= SCREEN[0] and 0 <= top
                            and top + height <= SCREEN[1],
                            f"the box {width}x{height} at {left},{top} leaves the screen")
            if self.screenshots:
                self.session.screenshot(os.path.join(self.screenshots, "screenshot-megabyte-box.png"),
                                        left, top, width, height)
            window.close_error_box(box)
            # The field holding the megabyte, painted from the characters around its caret.
            window.expect_text(EDIT8, sevens)
            if self.screenshots:
                window.screenshot(os.path.join(self.screenshots,
                                               "screenshot-megabyte-field.png"))

    def test_alt_with_a_letter_or_a_digit_types_nothing(self):
        """Alt+A and Alt+1 in Edit8 leave "650"; a plain 9 types"""
        with self.window("C.UTF-8", "alt-keys") as window:
            window.click_control(EDIT8)
            self.session.key("End", "alt+a", "alt+1", "9")
            window.expect_text(EDIT8, "6509")

    def test_on_screen_at_every_scale(self):
        """At scale 1 the frame opens at its designed place; at 1.5 and 2 it fits the 1280 x 1024
        screen, at the nearest place to the designed one"""
        for scale in ("1", "1.5", "2"):
            with self.subTest(scale=scale), ScaledWindow(
                    self.session, self.app, "C.UTF-8", f"scale-{scale}",
                    {"QT_SCALE_FACTOR": scale}) as window:
                factor = float(scale)
                designed = tuple(round(v * factor) for v in DESIGNED_PLACE)

                # The window is placed in its own pixels, each of which is `factor` screen
                # pixels, and the window manager's frame is not: a place may be off by one of
                # them.
                slack = math.ceil(factor)

                def inside_and_nearest(frame):
                    """The frame lies on the screen, each coordinate the designed one or the frame
                    touching that edge; at scale 1 exactly at the designed place."""
                    left, top, width, height = frame
                    if scale == "1":
                        return (left, top) == DESIGNED_PLACE
                    inside = left >= 0 and top >= 0 and left + width <= SCREEN[0] \
                        and top + height <= SCREEN[1]
                    return inside and (abs(left - designed[0]) <= slack
                                       or SCREEN[0] - (left + width) <= slack) \
                        and (abs(top - designed[1]) <= slack
                             or SCREEN[1] - (top + height) <= slack)

                left, top, width, height = wait_until(
                    f"the frame lies on the screen at {scale}, nearest its designed place",
                    window.frame, inside_and_nearest)
                print(f"\n      scale {scale}: frame {width}x{height} at ({left}, {top})",
                      file=sys.stderr)
                if self.screenshots:
                    window.screenshot(os.path.join(self.screenshots,
                                                   f"screenshot-scale-{scale}.png"))


if __name__ == "__main__":
    main(description=__doc__)

#!/usr/bin/env python3
"""yingli's help key end to end, on a real X server.

Runs in e2e_support's X session (Xvfb 1280 x 1024 with openbox). F1 from each page opens the
program's own help window, which Esc closes; F1 twice gives one window; a second F1 restores a
minimised help window and makes it the active window again; a file named as the help request
names it ("d:\\121.txt") in the working directory is never handed to the desktop (a stand-in
xdg-open on the PATH records any call). Saves screenshots of the help window at the scales 1
and 2, at the axial page's section and at the top with the figure, and at 1 at the torsion
page's section.

Usage: help_window_test.py --app build/yingli --screenshots build [unittest options]
"""

import os
import stat
import sys
import unittest

sys.dont_write_bytecode = True  # importing e2e_support leaves no cache in the source tree
from e2e_support import EDIT1, EDIT12, SessionTestCase, Window, main, wait_until  # noqa: E402

HELP_CAPTION = "轴的应力校核 - 帮助"
REQUESTED_FILE = "d:\\121.txt"


class HelpWindowTest(SessionTestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        workdir = cls.session.workdir
        # The application runs in the session's folder: a file there of the requested name.
        with open(os.path.join(workdir, REQUESTED_FILE), "w") as out:
            out.write("not a help file\n")
        # Whatever the desktop would be asked to open goes through xdg-open; this one records it.
        cls.bin = os.path.join(workdir, "bin")
        os.mkdir(cls.bin)
        cls.opened = os.path.join(workdir, "opened.txt")
        opener = os.path.join(cls.bin, "xdg-open")
        with open(opener, "w") as out:
            out.write(f'#!/bin/sh\necho "$@" >> "{cls.opened}"\n')
        os.chmod(opener, os.stat(opener).st_mode | stat.S_IEXEC)

    def start(self, name, scale="1"):
        session = self.session
        plain = session.app_env
        session.app_env = lambda language: dict(
            plain(language), PATH=self.bin + os.pathsep + os.environ.get("PATH", ""),
            QT_SCALE_FACTOR=scale)
        try:
            return Window(session, self.app, "zh_CN.UTF-8", name)
        finally:
            session.app_env = plain

    def help_windows(self, window):
        return window.find(HELP_CAPTION)

    def press_f1(self, window):
        self.session.key("F1")
        return wait_until("the help window shows", lambda: self.help_windows(window),
                          lambda found: len(found) == 1)[0]

    def shoot(self, help_window, name):
        if self.screenshots:
            left, top, width, height, _ = self.session.geometry(help_window)
            self.session.screenshot(os.path.join(self.screenshots, name), left, top, width,
                                    height)

    def shoot_top(self, help_window, name):
        """The top of the help, with the figure, once Ctrl+Home has scrolled there."""
        if self.screenshots:
            left, top, width, height, _ = self.session.geometry(help_window)
            before = self.session.pixels(left, top, width, height)
            self.session.key("ctrl+Home")
            wait_until("the help scrolls to its top",
                       lambda: self.session.pixels(left, top, width, height),
                       lambda pixels: pixels != before)
            self.shoot(help_window, name)

    def assert_nothing_opened(self):
        self.assertFalse(os.path.exists(self.opened),
                         "the help key handed a file to the desktop")

    def test_f1_from_each_page_then_esc(self):
        """F1 in a field of the axial page and of the torsion page; Esc closes the help"""
        with self.start("help-pages") as window:
            for page, field in (("axial", EDIT12), ("torsion", EDIT1)):
                with self.subTest(page=page):
                    if page == "torsion":
                        window.show_torsion_page()
                    window.click_control(field)
                    help_window = self.press_f1(window)
                    self.shoot(help_window, "screenshot-help-1x.png" if page == "axial"
                               else "screenshot-help-torsion-1x.png")
                    self.session.run("xdotool", "windowactivate", "--sync", help_window)
                    if page == "axial":
                        self.shoot_top(help_window, "screenshot-help-top-1x.png")
                    self.session.key("Escape")
                    wait_until("Esc closes the help window", lambda: self.help_windows(window),
                               lambda found: not found)
            self.assert_nothing_opened()

    def test_f1_twice_gives_one_window(self):
        """The second F1, pressed in the main window, brings the open help to the front"""
        with self.start("help-twice") as window:
            window.click_control(EDIT12)
            help_window = self.press_f1(window)
            window.click_control(EDIT12)
            window.wait_active()
            self.session.key("F1")
            wait_until("the help window is the active window again",
                       lambda: self.session.run("xdotool", "getactivewindow", check=False)
                       .stdout.decode().strip(), lambda active: active == help_window)
            self.assertEqual(self.help_windows(window), [help_window])
            self.assert_nothing_opened()

    def test_f1_restores_a_minimised_help_window(self):
        """Minimised by the window manager, the help comes back, in front, on the next F1"""
        with self.start("help-minimised") as window:
            window.click_control(EDIT12)
            help_window = self.press_f1(window)
            self.session.run("xdotool", "windowminimize", "--sync", help_window)
            wait_until("the help window is minimised", lambda: self.help_windows(window),
                       lambda found: not found)
            window.click_control(EDIT12)
            window.wait_active()
            self.session.key("F1")
            wait_until("the help window shows again", lambda: self.help_windows(window),
                       lambda found: found == [help_window])
            wait_until("the help window is the active window again",
                       lambda: self.session.run("xdotool", "getactivewindow", check=False)
                       .stdout.decode().strip(), lambda active: active == help_window)
            state = self.session.output("xprop", "-id", help_window, "_NET_WM_STATE")
            self.assertNotIn("_NET_WM_STATE_HIDDEN", state)
            self.assert_nothing_opened()

    def test_help_at_scale_2(self):
        """The help window at scale 2, for its screenshot: text and figure scaled, on screen"""
        with self.start("help-2x", scale="2") as window:
            window.wait_active()  # the focus on the tab strip, where it starts
            help_window = self.press_f1(window)
            left, top, width, height, _ = self.session.geometry(help_window)
            self.assertTrue(left >= 0 and top >= 0 and left + width <= 1280
                            and top + height <= 1024, (left, top, width, height))
            self.shoot(help_window, "screenshot-help-2x.png")
            self.session.run("xdotool", "windowactivate", "--sync", help_window)
            self.shoot_top(help_window, "screenshot-help-top-2x.png")
            self.assert_nothing_opened()


if __name__ == "__main__":
    main(description=__doc__)

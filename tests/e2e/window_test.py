#!/usr/bin/env python3
"""yingli end to end, on a real X server.

Runs in e2e_support's X session (Xvfb 1280 x 1024 with openbox), launches the application, finds
its window by the caption and drives it the way a user does: mouse clicks and key strokes through
the X server's test extension (xdotool). It checks where the window's frame stands and how large
its client area is, the results of a check as the fields show them (read back through the
clipboard: click the field, Ctrl+A, Ctrl+C), the verdict's colour on the screen, the error box,
and that every way of closing the window ends the process with code 0. It saves a screenshot of
each page as a PNG.

Nothing here waits for a fixed time: every wait polls for a condition and gives up only after a
generous timeout, so a slow machine makes the test slower, never red.

Usage: window_test.py --app build/yingli --screenshots build [unittest options]
Needs: what e2e_support.py needs.
"""

import subprocess
import sys

sys.dont_write_bytecode = True  # importing e2e_support leaves no cache in the source tree
from e2e_support import (BITBTN1, BUTTON1, BUTTON2, BUTTON3, BUTTON4, EDIT1, EDIT5,  # noqa: E402
                         EDIT12, EDIT13, EDIT14, EDIT15, VERDICT_STRIP, Failure, SessionTestCase,
                         check_geometry, greenish, main, reddish, wait_until)


class WindowTest(SessionTestCase):
    """The window through real input: both checks, the error box, and every way of closing."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        installed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
        if "zh_CN.utf8" not in installed:
            print("note: the locale zh_CN.UTF-8 is not installed (locales-all); the runs under it "
                  "still give fontconfig and Qt a Chinese language, with a C character set",
                  file=sys.stderr)

    def test_axial_check_overwrites_its_result_fields(self):
        """A compressive force: the present stress turns negative, the allowable force stays"""
        with self.window("C.UTF-8", "axial-check") as window:
            check_geometry(window)
            # The axial page is the one that opens.
            self.screenshot(window, "screenshot-axial.png")
            # Edit15 is a result field the user may type into; the check overwrites it.
            window.enter(EDIT12, "-5000")
            window.enter(EDIT15, "abc")
            window.click_control(BUTTON3)
            window.expect_text(EDIT13, "-1.54332066028505")
            window.expect_text(EDIT14, "1052924.4128047")
            window.expect_text(EDIT15, "105292.44128047")

    def test_error_box_is_modal_and_the_check_writes_nothing(self):
        """A force that does not convert: the error box, application-modal, and nothing written"""
        with self.window("C.UTF-8", "error-box") as window:
            window.enter(EDIT12, "5 000")
            window.enter(EDIT13, "untouched")
            window.click_control(BUTTON3)
            box = window.error_box()
            state = self.session.output("xprop", "-id", box, "_NET_WM_STATE")
            if "_NET_WM_STATE_MODAL" not in state:
                raise Failure(f"the error box is not modal: {state.strip()}")
            # The window takes no input while the box is up: a click on 退出 does nothing.
            window.click_control(BUTTON4, not_under=box)
            window.close_error_box(box)
            window.expect_text(EDIT13, "untouched")  # still running, and the check wrote nothing

    def test_torsion_verdict_green_then_red(self):
        """The torsion page's defaults give the green verdict; a negative yield strength red"""
        with self.window("C.UTF-8", "verdict") as window:
            window.show_torsion_page()
            window.click_control(BUTTON1)
            wait_until("the verdict shows in green", lambda: window.count(VERDICT_STRIP, greenish),
                       lambda count: count > 100)
            self.screenshot(window, "screenshot-torsion.png")
            # The allowable stress lies below the maximum: red.
            window.enter(EDIT5, "-650")
            window.click_control(BUTTON1)
            wait_until("the verdict turns red",
                       lambda: (window.count(VERDICT_STRIP, reddish),
                                window.count(VERDICT_STRIP, greenish)),
                       lambda counts: counts[0] > 100 and counts[1] == 0)

    def test_clearing_then_the_check_stops_at_the_first_empty_field(self):
        """Clearing takes the verdict away and empties the fields: the check then stops at the
        empty outer diameter; filled in again, at the empty inner diameter"""
        with self.window("C.UTF-8", "clear") as window:
            window.enter(EDIT12, "5 000")
            window.show_torsion_page()
            window.enter(EDIT5, "-650")
            window.click_control(BUTTON1)
            wait_until("the verdict shows in red", lambda: window.count(VERDICT_STRIP, reddish),
                       lambda count: count > 100)
            window.click_control(BUTTON2)
            wait_until("the verdict is cleared", lambda: window.count(VERDICT_STRIP, reddish),
                       lambda count: count == 0)
            window.click_control(BUTTON1)
            window.close_error_box(window.error_box())
            window.enter(EDIT1, "82")
            window.click_control(BUTTON1)
            window.close_error_box(window.error_box())
            window.show_axial_page()  # the axial page is untouched
            window.expect_text(EDIT12, "5 000")

    def test_caption_bar_close_button(self):
        """The caption bar's close button ends the process with code 0"""
        with self.window("C.UTF-8", "close-button") as window:
            check_geometry(window)
            # The rightmost of openbox's buttons, its middle 11 pixels in from the frame's right
            # edge, halfway down the caption bar.
            frame_left, frame_top, frame_width, _ = window.frame()
            self.session.click(frame_left + frame_width - 11,
                               frame_top + window.caption_bar_height() // 2)
            window.wait_exit("a click on the caption bar's close button")

    def test_alt_f4(self):
        """Alt+F4 ends the process with code 0 (LANG=zh_CN.UTF-8)"""
        with self.window("zh_CN.UTF-8", "alt-f4") as window:
            check_geometry(window)
            self.screenshot(window, "screenshot-axial-zh_CN.png")
            window.click_client(20, 320)  # an empty spot of the page
            window.wait_active()
            self.session.key("alt+F4")
            window.wait_exit("Alt+F4")

    def test_axial_exit_button(self):
        """退出 on the axial page ends the process with code 0"""
        with self.window("C.UTF-8", "button4") as window:
            check_geometry(window)
            window.click_control(BUTTON4)
            window.wait_exit("a click on 退出 (Button4)")

    def test_torsion_exit_button(self):
        """退出 on the torsion page ends the process with code 0 (LANG=zh_CN.UTF-8)"""
        with self.window("zh_CN.UTF-8", "bitbtn1") as window:
            check_geometry(window)
            window.show_torsion_page()
            self.screenshot(window, "screenshot-torsion-zh_CN.png")
            window.click_control(BITBTN1)
            window.wait_exit("a click on 退出 (BitBtn1)")


if __name__ == "__main__":
    main(description=__doc__)

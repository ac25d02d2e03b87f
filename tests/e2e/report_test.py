#!/usr/bin/env python3
"""The report (计算书) end to end, on a real X server.

Runs in e2e_support's X session (Xvfb with openbox). Ctrl+S on the torsion page opens the save
dialog in the documents folder with the page's and the date's name; Return saves it, and the
PDF's text (pdftotext) holds the texts the command line prints for the same inputs. Ctrl+P on
the axial page opens the print dialog; with no printer it prints to a PDF file, whose text holds
the axial results. The application runs with its own home folder and SOURCE_DATE_EPOCH, so the
file names are known.

Usage: report_test.py --app build/yingli --screenshots build [unittest options]
Needs besides e2e_support's tools: pdftotext (poppler-utils).
"""

import glob
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # importing e2e_support leaves no cache in the source tree
from e2e_support import SessionTestCase, Window, main, wait_until  # noqa: E402

EPOCH = "1797465600"  # 2026-12-17 00:00 UTC
SAVED_NAME = "扭转校核-2026-12-17.pdf"


class ReportWindow(Window):
    """The application with its own home folder and a fixed report time."""

    def __init__(self, session, app, lang, name, home):
        env = dict(session.app_env(lang), HOME=home, SOURCE_DATE_EPOCH=EPOCH)
        original = session.app_env
        session.app_env = lambda _lang: env
        try:
            super().__init__(session, app, lang, name)
        finally:
            session.app_env = original


def pdf_text(path):
    return " ".join(subprocess.run(["pdftotext", "-enc", "UTF-8", path, "-"], check=True,
                                   capture_output=True, text=True).stdout.split())


def command_results(app, *arguments):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["LANG"] = "C.UTF-8"
    out = subprocess.run([app, *arguments], check=True, capture_output=True, text=True,
                         env=env).stdout
    return dict(line.split("=", 1) for line in out.splitlines())


class ReportTest(SessionTestCase):
    tools = SessionTestCase.tools + ("pdftotext",)

    def setUp(self):
        self.home = os.path.join(self.session.workdir, f"home-{self._testMethodName}")
        os.makedirs(os.path.join(self.home, "Documents"))

    def test_ctrl_s_saves_the_torsion_report(self):
        with ReportWindow(self.session, self.app, "C.UTF-8", "report-save", self.home) as window:
            window.show_torsion_page()
            self.session.key("ctrl+s")
            wait_until("the save dialog shows", lambda: window.find("保存计算书"), bool)
            self.session.key("Return")
            saved = os.path.join(self.home, "Documents", SAVED_NAME)
            wait_until("the report is saved", lambda: os.path.exists(saved), bool)
            wait_until("the window is back", lambda: window.find("保存计算书"), lambda w: not w)
            text = pdf_text(saved)
            for value in command_results(self.app, "torsion").values():
                self.assertIn(value, text)

    def test_ctrl_p_prints_the_axial_report_to_a_file(self):
        with ReportWindow(self.session, self.app, "C.UTF-8", "report-print", self.home) as window:
            window.show_axial_page()
            self.session.key("ctrl+p")
            dialog = wait_until("the print dialog shows", lambda: window.find("Print"), bool)
            if self.screenshots:
                self.session.run("import", "-window", dialog[0],
                                 os.path.join(self.screenshots, "screenshot-print-dialog.png"))
            # No printer here: the dialog prints to a PDF file; Return is its Print button.
            self.session.key("Return")
            printed = wait_until(
                "the report is printed to a file",
                lambda: [path for path in glob.glob(os.path.join(self.home, "**", "*.pdf"),
                                                    recursive=True)
                         + glob.glob(os.path.join(self.session.workdir, "*.pdf"))
                         if os.path.getsize(path) > 0], bool)
            text = pdf_text(printed[0])
            self.assertIn("轴的拉压应力计算书", text)
            for value in command_results(self.app, "axial").values():
                self.assertIn(value, text)


if __name__ == "__main__":
    main()

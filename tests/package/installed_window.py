#!/usr/bin/env python3
"""Starts an installed yingli on its own Xvfb with openbox, finds its window by the caption,
checks the window's place and size (which the installed fonts decide), closes it with Alt+F4
and expects exit code 0. Every wait polls for a condition, as in the end-to-end test whose X
session it reuses.

Usage: installed_window.py /usr/bin/yingli
"""

import os
import subprocess
import sys
import tempfile

E2E = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e")
sys.path.insert(0, E2E)
import e2e_support as e2e  # noqa: E402


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    app = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="yingli-package-") as workdir:
        session = e2e.XSession(workdir)
        try:
            session.start(os.path.join(E2E, "openbox-rc.xml"))
            with e2e.Window(session, app, "C.UTF-8", "installed") as window:
                e2e.check_geometry(window)
                window.click_client(20, 320)  # an empty spot of the page
                window.wait_active()
                session.key("alt+F4")
                window.wait_exit("Alt+F4")
        except (e2e.Failure, subprocess.TimeoutExpired, OSError) as failure:
            print(f"FAIL  the installed {app}: {failure}")
            return 1
        finally:
            session.close()
    print(f"ok    the installed {app} showed its window {e2e.CAPTION!r} and exited with code 0")
    return 0


if __name__ == "__main__":
    sys.exit(main())

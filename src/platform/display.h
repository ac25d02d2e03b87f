#pragma once
// Without a display Qt's platform plugin aborts with a page of text and a core dump. The
// application says in one line what it needs instead.

namespace platform {

inline constexpr const char* kNoDisplayMessage =
    "yingli needs a graphical desktop: run it from a desktop session, or under Xvfb "
    "(xvfb-run -a build/yingli).";

// False when the toolkit would have no display to open: no platform named on the command line
// (-platform) or in QT_QPA_PLATFORM other than xcb or wayland, and neither DISPLAY nor
// WAYLAND_DISPLAY set.
bool HaveDisplay(int argc, char** argv);

// Until the returned guard is dropped, a fatal start-up failure of the platform plugin (for
// example a DISPLAY that names no running server) prints kNoDisplayMessage and exits with
// code 1 instead of aborting.
class PlatformFailureGuard {
 public:
  PlatformFailureGuard();
  ~PlatformFailureGuard();
  PlatformFailureGuard(const PlatformFailureGuard&) = delete;
  PlatformFailureGuard& operator=(const PlatformFailureGuard&) = delete;
};

}  // namespace platform

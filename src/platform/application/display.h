#pragma once
// Without a display, or when its platform plugin cannot start, Qt aborts with a page of text and
// a core dump. The program says in one line what went wrong instead, naming itself as it was
// started.

#include <string>
#include <string_view>

namespace platform {

// The line for a start without a display, for the program started as `program` (its argv[0]):
// what it needs, and how to get a virtual one.
std::string NoDisplayMessage(std::string_view program);

// False when the toolkit would have no display to open: no platform named on the command line
// (-platform) or in QT_QPA_PLATFORM other than xcb or wayland, no display named on the command
// line (-display), and neither DISPLAY nor WAYLAND_DISPLAY set.
bool HaveDisplay(int argc, char** argv);

// While a guard lives, a fatal start-up failure of the platform plugin (a DISPLAY that names no
// running server, a -platform that names no plugin) prints one line, the program's name and
// the plugin's own first complaint, and exits with code 1 instead of aborting. The plugin's
// other messages wait until the guard is dropped, so that a failure prints nothing else.
class PlatformFailureGuard {
 public:
  explicit PlatformFailureGuard(std::string program);
  ~PlatformFailureGuard();
  PlatformFailureGuard(const PlatformFailureGuard&) = delete;
  PlatformFailureGuard& operator=(const PlatformFailureGuard&) = delete;
};

}  // namespace platform

/*
 * Decides from the command line and the environment whether Qt needs a display server and has one
 * named, and, while a guard lives, turns Qt's fatal messages into one line on stderr and exit code
 * 1. The guard's constructor keeps the handler it replaces in a file-level pointer, through which
 * other messages still pass, and its destructor puts it back. That pointer holds one handler, so
 * one guard may live at a time.
 */
#include "platform/display.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <QtGlobal>

namespace platform {

namespace {

bool NonEmpty(const char* value) {
  return value && *value;
}

// The platform named by -platform NAME (or -platform=NAME), else by QT_QPA_PLATFORM.
std::string_view RequestedPlatform(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The first match wins; a last "-platform" with no name after it falls through to the
    // environment variable.
    if ((arg == "-platform" || arg == "--platform") && i + 1 < argc) return argv[i + 1];
    for (std::string_view prefix : {"-platform=", "--platform="}) {
      if (arg.starts_with(prefix)) return arg.substr(prefix.size());
    }
  }
  const char* env = std::getenv("QT_QPA_PLATFORM");
  return NonEmpty(env) ? std::string_view(env) : std::string_view();
}

QtMessageHandler previousHandler = nullptr;

void ExitOnPlatformFailure(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (type != QtFatalMsg) {
    if (previousHandler) previousHandler(type, context, message);
    return;
  }
  std::fprintf(stderr, "%s\n", kNoDisplayMessage);
  std::fflush(stderr);
  // No destructors or exit handlers run and no core is dumped, hence the explicit flush above.
  std::_Exit(1);
}

}  // namespace

bool HaveDisplay(int argc, char** argv) {
  const std::string_view requested = RequestedPlatform(argc, argv);
  // "offscreen" needs no server, while "xcb;offscreen" counts as needing one.
  const bool needsServer =
      requested.empty() || requested.starts_with("xcb") || requested.starts_with("wayland");
  return !needsServer || NonEmpty(std::getenv("DISPLAY")) ||
         NonEmpty(std::getenv("WAYLAND_DISPLAY"));
}

PlatformFailureGuard::PlatformFailureGuard() {
  previousHandler = qInstallMessageHandler(ExitOnPlatformFailure);
}

PlatformFailureGuard::~PlatformFailureGuard() {
  qInstallMessageHandler(previousHandler);
}

}  // namespace platform

/*
 * Decides from the command line and the environment whether Qt has a display to open, and turns a
 * failed plugin start into one line on stderr. The guard installs a message handler and shares
 * file-level state with it: plugin messages queue up until a fatal message ends the process, or
 * the guard's end replays them in order. There is one such state, so only one guard may live at a
 * time.
 */
#include "platform/application/display.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace platform {

namespace {

bool NonEmpty(const char* value) {
  return value && *value;
}

// The value of Qt's option -NAME VALUE (or --NAME VALUE, -NAME=VALUE), else empty.
std::string_view QtOption(int argc, char** argv, std::string_view name) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with("--")) arg.remove_prefix(1);
    if (!arg.starts_with('-') || arg.substr(1, name.size()) != name) continue;
    // Only an empty rest or one starting with "=" counts as a match: for "platform", the argument
    // -platformtheme leaves "theme" and is passed over.
    const std::string_view rest = arg.substr(1 + name.size());
    if (rest.empty() && i + 1 < argc) return argv[i + 1];
    if (rest.starts_with('=')) return rest.substr(1);
  }
  return {};
}

// The platform named by -platform, else by QT_QPA_PLATFORM.
std::string_view RequestedPlatform(int argc, char** argv) {
  const std::string_view option = QtOption(argc, argv, "platform");
  if (!option.empty()) return option;
  const char* env = std::getenv("QT_QPA_PLATFORM");
  return NonEmpty(env) ? std::string_view(env) : std::string_view();
}

// A message of the platform plugin held back while the guard lives. The context's strings are
// static; only the text needs a copy.
struct Held {
  QtMsgType type;
  const char* file;
  int line;
  const char* function;
  const char* category;
  QString message;
};

QtMessageHandler previousHandler = nullptr;
std::string guardedProgram;
std::vector<Held> held;

void Pass(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (previousHandler) {
    previousHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(message));
  }
}

void ExitOnPlatformFailure(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  // A message without a category counts as not the plugin's and passes straight through.
  const bool fromPlugin = context.category && QByteArray(context.category).startsWith("qt.qpa");
  if (type != QtFatalMsg) {
    if (!fromPlugin) return Pass(type, context, message);
    held.push_back({type, context.file, context.line, context.function, context.category, message});
    return;
  }
  // The earliest held message gives the cause; with none held, the first line of the fatal text
  // stands in.
  QString why = held.empty() ? message.section(QLatin1Char('\n'), 0, 0) : held.front().message;
  std::fprintf(stderr, "%s: Qt's platform plugin could not start: %s\n", guardedProgram.c_str(),
               qPrintable(why.trimmed()));
  std::fflush(stderr);
  // _Exit runs no destructors or exit handlers, so the held messages are not replayed, and no
  // abort follows.
  std::_Exit(1);
}

}  // namespace

std::string NoDisplayMessage(std::string_view program) {
  const std::string name(program);
  return name + " needs a graphical desktop: start it from a desktop session, or on a virtual " +
         "screen with xvfb-run -a " + name + " (from the Debian package xvfb).";
}

bool HaveDisplay(int argc, char** argv) {
  const std::string_view requested = RequestedPlatform(argc, argv);
  // "offscreen" needs no server, while "xcb:" with options still does, as only the start is
  // compared.
  const bool needsServer =
      requested.empty() || requested.starts_with("xcb") || requested.starts_with("wayland");
  return !needsServer || !QtOption(argc, argv, "display").empty() ||
         NonEmpty(std::getenv("DISPLAY")) || NonEmpty(std::getenv("WAYLAND_DISPLAY"));
}

PlatformFailureGuard::PlatformFailureGuard(std::string program) {
  guardedProgram = std::move(program);
  held.clear();
  previousHandler = qInstallMessageHandler(ExitOnPlatformFailure);
}

PlatformFailureGuard::~PlatformFailureGuard() {
  // The earlier handler goes back first, so that a message logged during the replay is not
  // appended to the list being walked.
  qInstallMessageHandler(previousHandler);
  for (const Held& h : held) {
    Pass(h.type, QMessageLogContext(h.file, h.line, h.function, h.category), h.message);
  }
  held.clear();
}

}  // namespace platform

#pragma once
// The command line: --help and --version, and Qt's own options (-platform, -display, -style and
// the others) for the toolkit; anything else is refused, an unknown option even beside --help or
// --version. Qt's -reverse is refused: the form is laid out left to right, always. It is read
// before the application object exists, so that help and version need no display and a refused word
// opens no window. Nothing on it changes the window.

#include <QString>
#include <QStringList>

namespace platform {

struct CommandLineOutcome {
  bool run = true;  // false: print and exit with exitCode
  int exitCode = 0;
  QString output;  // for stdout: the help or the version
  QString error;   // for stderr: one line that names what was refused and how to get help
};

// The exit code of a refused command line.
inline constexpr int kUsageExitCode = 2;

// arguments: the program as it was started, then its arguments. The help and the version use
// QCoreApplication's application name and version; the help opens with the description, in which
// %p stands for the program as it was started.
CommandLineOutcome ReadCommandLine(const QStringList& arguments, const QString& description);

// main()'s arguments, in the locale's encoding, as ReadCommandLine takes them.
QStringList ArgumentList(int argc, char** argv);

}  // namespace platform

// The program's command line, through the built executable: help and version with or without a
// display, one line on stderr for what it refuses or cannot start, and Qt's own options passed
// on to Qt.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

// Starts the built executable as a child process and judges it from outside, by its exit code and
// by what it writes to stdout and stderr. Every child goes through Start, which gives it an
// environment without a display and the executable's own folder to run in. Most cases are rows
// that end by themselves; the help and version texts are read in a test of their own. The last
// test opens a window on the offscreen platform, so it has to kill its child. Each run has its own
// QProcess, and the tests share nothing but the path.
const QString kExecutable = QStringLiteral(YINGLI_EXECUTABLE);

struct Run {
  int exitCode = -1;
  QString out;
  QString err;
};

// The environment of a session without a display and without a platform chosen.
QProcessEnvironment NoDisplay() {
  // Starts from the whole environment of the test, so that whatever else the child needs from it
  // is still there.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The platform variable has to go as well: with offscreen inherited from the test's session, the
  // row without a display would open a window instead of exiting with 1.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    env.remove(QString::fromLatin1(name));
  }
  return env;
}

// Environment and folder must be set before start(), as they apply only to a process started
// afterwards.
void Start(QProcess& process, const QString& startedAs, const QStringList& arguments) {
  process.setProcessEnvironment(NoDisplay());
  // The rows that start the program as ./ and its file name need this folder for the relative path
  // to lead to it.
  process.setWorkingDirectory(QFileInfo(kExecutable).absolutePath());
  process.start(startedAs, arguments);
}

}  // namespace

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void exits_data();
  void exits();
  void helpAndVersion();
  void qtOptionsReachQt();
};

// What the program prints and how it exits. "%p" in an expected text is the program as it was
// started.
void CommandLineTest::exits_data() {
  QTest::addColumn<QString>("startedAs");
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("out");     // the start of stdout
  QTest::addColumn<QString>("err");     // the start of stderr's one line, or empty for none
  QTest::addColumn<QString>("errHas");  // a part of that line
  const QString full = kExecutable;
  // Starting by a relative path in some rows shows that the messages repeat the program as it was
  // typed, not its full path.
  const QString relative = QStringLiteral("./") + QFileInfo(kExecutable).fileName();
  const QString help = QStringLiteral("Usage: %p [options]\n");
  // The tail shared by the refusals. Started as ./p with -x, the whole line is: ./p: unknown
  // option -x; './p --help' lists the options.
  const QString refused = QStringLiteral("; '%p --help' lists the options.");
  const QString none;
  QTest::newRow("--help") << full << QStringList{"--help"} << 0 << help << none << none;
  QTest::newRow("-h") << relative << QStringList{"-h"} << 0 << help << none << none;
  QTest::newRow("help wins over Qt's options")
      << full << QStringList{"-platform", "nonsense", "--help"} << 0 << help << none << none;
  QTest::newRow("an unknown option")
      << full << QStringList{"--bogus"} << 2 << none
      << QStringLiteral("%p: unknown option --bogus") + refused << none;
  QTest::newRow("an unknown short option")
      << relative << QStringList{"-x"} << 2 << none
      << QStringLiteral("%p: unknown option -x") + refused << none;
  QTest::newRow("an argument") << full << QStringList{"shaft.txt"} << 2 << none
                               << QStringLiteral("%p: unexpected argument 'shaft.txt'") + refused
                               << none;
  // The style takes fusion as its value and -sync takes none, so shaft.txt is the first argument
  // left over and the one named.
  QTest::newRow("an argument after Qt's options")
      << full << QStringList{"-style", "fusion", "-sync", "shaft.txt"} << 2 << none
      << QStringLiteral("%p: unexpected argument 'shaft.txt'") + refused << none;
  QTest::newRow("an unknown option beside --version")
      << full << QStringList{"--bogus", "--version"} << 2 << none
      << QStringLiteral("%p: unknown option --bogus") + refused << none;
  // With the row before, this shows that an unknown option beats --help and --version on either
  // side of it.
  QTest::newRow("an unknown option after --help")
      << full << QStringList{"--help", "--bogus"} << 2 << none
      << QStringLiteral("%p: unknown option --bogus") + refused << none;
  // Given with one dash but reported with two, since the message writes a long name that way; a
  // name of one letter gets one dash, as in the row for --D.
  QTest::newRow("Qt's -reverse: the window is laid out left to right, always")
      << full << QStringList{"-reverse"} << 2 << none
      << QStringLiteral("%p: unknown option --reverse") + refused << none;
  QTest::newRow("the QML debugger: there is no QML")
      << full << QStringList{"-qmljsdebugger", "port:1234"} << 2 << none
      << QStringLiteral("%p: unknown option --qmljsdebugger") + refused << none;
  QTest::newRow("a check's option without the check")
      << full << QStringList{"--D", "82"} << 2 << none
      << QStringLiteral("%p: unknown option -D") + refused << none;
  // Only the program's prefix and the quoted option are fixed; the wording between them is left
  // open.
  QTest::newRow("a Qt option without its value")
      << full << QStringList{"-platform"} << 2 << none << QStringLiteral("%p: ") << "'-platform'";
  // From here on the exit code is 1, for a program that accepts its arguments but cannot start; a
  // refused command line gives 2.
  QTest::newRow("no display") << relative << QStringList() << 1 << none
                              << QStringLiteral("%p needs a graphical desktop") << "xvfb-run -a %p";
  QTest::newRow("a platform plugin that is not there")
      << full << QStringList{"-platform", "nonsense"} << 1 << none
      << QStringLiteral("%p: Qt's platform plugin could not start: ") << "\"nonsense\"";
  QTest::newRow("a display that is not there")
      << full << QStringList{"-display", ":77"} << 1 << none
      << QStringLiteral("%p: Qt's platform plugin could not start: ") << ":77";
}

void CommandLineTest::exits() {
  QFETCH(QString, startedAs);
  QFETCH(QStringList, arguments);
  QFETCH(int, exitCode);
  QFETCH(QString, out);
  QFETCH(QString, err);
  QFETCH(QString, errHas);
  QProcess process;
  Start(process, startedAs, arguments);
  QVERIFY(process.waitForFinished(60000));
  // Comes before the exit code is compared, because that code means nothing after a crash.
  QCOMPARE(process.exitStatus(), QProcess::NormalExit);
  const QString stdOut = QString::fromLocal8Bit(process.readAllStandardOutput());
  const QString stdErr = QString::fromLocal8Bit(process.readAllStandardError());
  QCOMPARE(process.exitCode(), exitCode);
  out.replace(QStringLiteral("%p"), startedAs);
  err.replace(QStringLiteral("%p"), startedAs);
  errHas.replace(QStringLiteral("%p"), startedAs);
  // Every text starts with an empty one, so a row that expects no output needs the second half,
  // which asks for stdout to be empty.
  QVERIFY2(stdOut.startsWith(out) && (!out.isEmpty() || stdOut.isEmpty()), qPrintable(stdOut));
  if (err.isEmpty()) {
    QCOMPARE(stdErr, QString());
  } else {
    QVERIFY2(stdErr.startsWith(err), qPrintable(stdErr));
    // An empty errHas is contained in any text, so rows without one are judged by the start alone.
    QVERIFY2(stdErr.contains(errHas), qPrintable(stdErr));
    // One newline in all, and the text ending in it, together mean exactly one complete line.
    QCOMPARE(stdErr.count(QLatin1Char('\n')), 1);
    QVERIFY(stdErr.endsWith(QLatin1Char('\n')));
  }
}

void CommandLineTest::helpAndVersion() {
  // Returns stdout alone and does not look at the exit code, which the rows of exits() cover for
  // --help and -h.
  const auto run = [](const QStringList& arguments) {
    QProcess process;
    Start(process, kExecutable, arguments);
    process.waitForFinished(60000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
  };
  const QString help = run({"--help"});
  QVERIFY2(help.contains(QStringLiteral("-v, --version")), qPrintable(help));
  // Qt's own options are left out of the short help and appear only under --help-all, checked
  // below.
  QVERIFY2(!help.contains(QStringLiteral("--platform")), qPrintable(help));
  QCOMPARE(run({"-h"}), help);
  const QString all = run({"--help-all"});
  QVERIFY2(all.contains(QStringLiteral("--platform <name[:options]>")), qPrintable(all));
  QVERIFY2(all.contains(QStringLiteral("--style <style>")), qPrintable(all));
  // Only options the program can use.
  for (const char* unusable : {"qmljsdebugger", "reverse", "session"}) {
    // Searched without dashes, so the word may not occur anywhere in the text, not even in a
    // description.
    QVERIFY2(!all.contains(QLatin1String(unusable)), unusable);
  }
  // The checks' commands.
  for (const char* command :
       {"torsion [--D TEXT]", "axial [--sigma-s TEXT]", "batch [size] torsion|axial"}) {
    QVERIFY2(help.contains(QLatin1String(command)), qPrintable(help));
  }
  // A command's usage wrapped onto more lines keeps its options in one column.
  qsizetype column = -1;
  for (const QString& line : help.split(QLatin1Char('\n'))) {
    const qsizetype bracket = line.indexOf(QLatin1Char('['));
    if (line.startsWith(QLatin1String("  yingli "))) {
      // For a line reading "  yingli torsion [--D TEXT]" this is 17, so a line wrapped below it
      // needs 17 blanks before its bracket.
      column = bracket;
    } else if (bracket > 0 && line.left(bracket).trimmed().isEmpty()) {
      QVERIFY2(bracket == column, qPrintable(line));
    }
  }
  const QString version = QStringLiteral("yingli " YINGLI_VERSION "\n");
  QCOMPARE(run({"--version"}), version);
  QCOMPARE(run({"-v"}), version);
}

// On the offscreen platform the window opens; Qt's complaint about the style shows that -style
// reached it, and so did -platform, which the program did not refuse.
void CommandLineTest::qtOptionsReachQt() {
  QProcess process;
  Start(process, kExecutable, {"-platform", "offscreen", "-style", "nonesuch"});
  // waitForReadyRead watches the current read channel, which is stdout unless changed, and the
  // complaint comes on stderr.
  process.setReadChannel(QProcess::StandardError);
  QString stdErr;
  // The complaint may arrive in pieces, so they are collected until it is complete, the child
  // ends, or 60 seconds pass with nothing new.
  while (!stdErr.contains(QStringLiteral("'nonesuch'")) &&
         process.state() != QProcess::NotRunning && process.waitForReadyRead(60000)) {
    stdErr += QString::fromLocal8Bit(process.readAllStandardError());
  }
  // Read before the kill, after which it would say nothing about whether the window had stayed
  // open.
  const bool running = process.state() == QProcess::Running;
  process.kill();
  process.waitForFinished();
  // The checks wait until the child is gone, because a failing one returns from the test at once.
  QVERIFY2(stdErr.contains(QStringLiteral("'nonesuch'")), qPrintable(stdErr));
  QVERIFY2(running, qPrintable(stdErr));
}

// The test itself needs no window system, only its children do, so it runs on a core application.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"

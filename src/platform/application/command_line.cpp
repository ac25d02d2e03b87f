#include "platform/application/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace platform {

namespace {

// Qt's options for every application (QGuiApplication, QApplication and the X11 plugin), which
// Qt takes off the command line itself. Listed so that the parser passes them on; --help-all
// shows them.
struct QtOption {
  const char* name;
  const char* valueName;  // null: the option takes no value
  const char* description;
};
constexpr QtOption kQtOptions[] = {
    {"platform", "name[:options]", "The window system plugin (xcb, wayland, offscreen, ...)."},
    {"platformpluginpath", "path", "Where to look for window system plugins."},
    {"platformtheme", "name", "The platform theme."},
    {"plugin", "name", "An extra plugin to load."},
    {"display", "hostname:screen", "The X display to use instead of $DISPLAY."},
    {"geometry", "geometry", "The first window's X11 geometry."},
    {"name", "name", "The X11 instance name of the windows."},
    {"title", "title", "The X11 title of the first window."},
    {"visual", "id", "The X11 visual."},
    {"sync", nullptr, "Talks to the X server synchronously, for debugging."},
    {"qwindowgeometry", "geometry", "The first window's geometry."},
    {"qwindowicon", "icon", "The windows' default icon."},
    {"qwindowtitle", "title", "The first window's title."},
    {"style", "style", "The widget style."},
    {"stylesheet", "file", "A style sheet for every widget."},
    {"widgetcount", nullptr, "Prints the number of widgets left at exit."},
};

// A session manager restarts the program with -session; it restores nothing, but must not be
// refused either, so the option passes without being offered.
constexpr QtOption kSessionOption = {"session", "session", "The session to restore."};

void AddQtOption(QCommandLineParser& parser, const QtOption& qt, bool shown) {
  QCommandLineOption option(QString::fromLatin1(qt.name), QString::fromUtf8(qt.description));
  if (qt.valueName) option.setValueName(QString::fromLatin1(qt.valueName));
  if (!shown) option.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOption(option);
}

void AddQtOptions(QCommandLineParser& parser, bool shown) {
  for (const QtOption& qt : kQtOptions) AddQtOption(parser, qt, shown);
  AddQtOption(parser, kSessionOption, false);
}

CommandLineOutcome Refuse(const QString& program, const QString& refused) {
  return {false,
          kUsageExitCode,
          {},
          QStringLiteral("%1: %2; '%1 --help' lists the options.\n").arg(program, refused)};
}

QString Dashed(const QString& name) {
  return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

}  // namespace

CommandLineOutcome ReadCommandLine(const QStringList& arguments, const QString& description) {
  const QString program = arguments.value(0, QCoreApplication::applicationName());
  QCommandLineParser parser;
  // Qt's options start with one dash: -platform is one option, not -p -l -a ...
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QString(description).replace(QStringLiteral("%p"), program));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const bool all = arguments.contains(QStringLiteral("--help-all"));
  AddQtOptions(parser, all);
  const bool parsed = parser.parse(arguments);

  // An unknown option is refused whatever else the line asks for: a mistyped option next to
  // --version must not pass for a working command line.
  if (!parser.unknownOptionNames().isEmpty()) {
    return Refuse(
        program,
        QStringLiteral("unknown option %1").arg(Dashed(parser.unknownOptionNames().first())));
  }
  if (parser.isSet(help) || all) {
    // Qt names the program in the usage line only once an application object exists.
    QString text = parser.helpText();
    text.replace(QStringLiteral("<executable_name>"), program);
    return {false, 0, text, {}};
  }
  if (parser.isSet(version)) {
    return {false,
            0,
            QCoreApplication::applicationName() + QLatin1Char(' ') +
                QCoreApplication::applicationVersion() + QLatin1Char('\n'),
            {}};
  }
  QString refused;
  if (!parsed) {
    refused = parser.errorText();
    if (refused.endsWith(QLatin1Char('.'))) refused.chop(1);
  } else if (!parser.positionalArguments().isEmpty()) {
    refused = QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
  }
  if (refused.isEmpty()) return {};
  return Refuse(program, refused);
}

QStringList ArgumentList(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

}  // namespace platform

// Start-up: a check's command first (yingli torsion ..., yingli batch ...), which needs neither
// a display nor the toolkit's GUI; then the command line and the display; then the application
// object, the one window on its axial page, and the event loop until the window closes.

#include <cstdio>

#include "numeric/decimal_mark.h"
#include "numeric/environment.h"
#include "platform/application/command_line.h"
#include "platform/application/decimal_mark.h"
#include "platform/application/display.h"
#include "yingli/command_line_check.h"
#include "yingli/form1.h"
#include "yingli/report.h"
#include "yingli/yingli_application.h"

int main(int argc, char* argv[]) {
  SetProgramIdentity();
  {
    numeric::InitArithmeticEnvironment();
    // The window's mark: the user's locale, read as the window reads it.
    platform::ReadDecimalMark();
    if (const auto exitCode =
            yingli::RunCommand(argc, argv, numeric::DecimalMark(), &yingli::WriteReportFile,
                               &yingli::WriteSizingReportFile)) {
      return *exitCode;
    }
  }
  const QString description =
      QStringLiteral(
          "Strength check of a hollow circular shaft, in torsion and under an axial load.\n"
          "With no arguments, opens the window.\n\n") +
      QString::fromStdString(yingli::CommandsHelp());
  const platform::CommandLineOutcome commandLine =
      platform::ReadCommandLine(platform::ArgumentList(argc, argv), description);
  if (!commandLine.run) {
    std::fputs(commandLine.output.toLocal8Bit().constData(), stdout);
    std::fputs(commandLine.error.toLocal8Bit().constData(), stderr);
    return commandLine.exitCode;
  }
  if (!platform::HaveDisplay(argc, argv)) {
    std::fprintf(stderr, "%s\n", platform::NoDisplayMessage(argc > 0 ? argv[0] : "yingli").c_str());
    return 1;
  }
  YingliApplication app(argc, argv);
  TForm1 form;
  form.show();
  return app.exec();
}

// Start-up: the command line and the display first, since neither needs the toolkit; then the
// application object, the one window on its axial page, and the event loop until the window
// closes.

#include <cstdio>

#include "platform/application/command_line.h"
#include "platform/application/display.h"
#include "yingli/form1.h"
#include "yingli/yingli_application.h"

int main(int argc, char* argv[]) {
  SetProgramIdentity();
  const platform::CommandLineOutcome commandLine =
      platform::ReadCommandLine(platform::ArgumentList(argc, argv));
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

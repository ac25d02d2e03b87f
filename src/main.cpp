// Start-up: the arithmetic environment, the decimal mark and the application object, then the
// one window on its axial page, and the event loop until the window closes.

#include <cstdio>
#include <optional>

#include <QIcon>

#include "numeric/numeric.h"
#include "platform/application.h"
#include "platform/display.h"
#include "platform/font_aliases.h"
#include "yingli/form1.h"

int main(int argc, char* argv[]) {
  numeric::InitArithmeticEnvironment();
  if (!platform::HaveDisplay(argc, argv)) {
    std::fprintf(stderr, "%s\n", platform::kNoDisplayMessage);
    return 1;
  }
  platform::LoadFontAliases();
  std::optional<platform::PlatformFailureGuard> guard(std::in_place);
  platform::Application app(argc, argv);
  guard.reset();

  TForm1 form;
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
  form.show();
  return app.exec();
}

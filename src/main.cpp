// Start-up: the arithmetic environment, the decimal mark and the application object, then the
// one window on its axial page, and the event loop until the window closes.

#include <cstdio>
#include <future>
#include <optional>

#include <QIcon>
#include <QPixmap>

#include "numeric/numeric.h"
#include "platform/application.h"
#include "platform/display.h"
#include "platform/font_aliases.h"
#include "platform/images.h"
#include "yingli/form1.h"

int main(int argc, char* argv[]) {
  numeric::InitArithmeticEnvironment();
  if (!platform::HaveDisplay(argc, argv)) {
    std::fprintf(stderr, "%s\n", platform::kNoDisplayMessage);
    return 1;
  }
  // fontconfig reads the system's font configuration while the application object connects to
  // the display; nothing uses a font before the window is built.
  const QByteArray aliases = platform::FontAliasesFile();
  std::future<bool> fontAliases =
      std::async(std::launch::async, [&aliases] { return platform::LoadFontAliases(aliases); });
  std::optional<platform::PlatformFailureGuard> guard(std::in_place);
  platform::Application app(argc, argv);
  guard.reset();
  fontAliases.wait();

  TForm1 form;
  QApplication::setWindowIcon(
      QIcon(QPixmap::fromImage(platform::ReadXpm(QStringLiteral(":/MAINICON")))));
  form.show();
  return app.exec();
}

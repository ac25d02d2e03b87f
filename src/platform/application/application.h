#pragma once
// The application object: the event loop, the application title that captions the error box,
// the default font (default_font.h), Qt's own texts in the user's language, and the decimal mark
// (decimal_mark.h). Constructing it is the program's whole start-up, for main() and for the
// window's tests alike.

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "platform/application/display.h"

namespace platform {

// The application title from the executable's path: the file name, cut before its first ".",
// lower-cased (ASCII letters) from its second byte on, at most 255 bytes.
//   "/opt/STRESS.EXE" -> "Stress"     "stress.new.exe" -> "stress"     "build/yingli" -> "yingli"
std::string ApplicationTitle(std::string_view executablePath);

namespace detail {

// What has to start before the toolkit does: the arithmetic environment, and the font aliases,
// which load on a helper thread while the toolkit connects to the display. It is the first base
// of Application so that it runs before QApplication's constructor.
class BeforeToolkit {
 protected:
  // program: the program as it was started (its argv[0]), for a start-up failure's message.
  explicit BeforeToolkit(const char* program);
  ~BeforeToolkit();
  void WaitForFontAliases();

  std::optional<PlatformFailureGuard> platformFailure_;

 private:
  QByteArray aliases_;
  std::future<bool> loading_;
};

}  // namespace detail

class Application : private detail::BeforeToolkit, public QApplication {
 public:
  // A platform plugin that cannot start ends the process here, with one line on stderr
  // (PlatformFailureGuard).
  Application(int& argc, char** argv);

  // ApplicationTitle of the running executable, fixed here, once. For build/yingli it is
  // "yingli".
  const QString& title() const { return title_; }

  // The running application object, or null when the running one is not ours.
  static Application* instance();

 protected:
  bool event(QEvent* event) override;

 private:
  void LoadQtTranslations();

  QString title_;
};

}  // namespace platform

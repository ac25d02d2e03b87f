#pragma once
// The application object: the event loop, the application title that captions the error box,
// and the decimal mark, read from the user's locale at start-up and again when it changes.

#include <QApplication>
#include <QString>

namespace platform {

class Application : public QApplication {
 public:
  // Call LoadFontAliases() before, so that the first font the toolkit resolves already sees
  // the project's aliases.
  Application(int& argc, char** argv);

  // The executable's file name, cut before its first "." (numeric::ApplicationTitle); fixed
  // here, once. For build/yingli it is "yingli".
  const QString& title() const { return title_; }

  // The running application object, or null when the running one is not ours.
  static Application* instance();

 protected:
  bool event(QEvent* event) override;

 private:
  QString title_;
};

// Sets the process-wide decimal mark from the user's locale.
void ReadDecimalMark();

}  // namespace platform

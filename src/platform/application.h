#pragma once
// The application object: the event loop, the application title that captions the error box,
// the default font, and the decimal mark, read from the user's locale at start-up and again when
// it changes.

#include <QApplication>
#include <QString>

namespace platform {

// The default font of every window: "MS Sans Serif", 11 pixels high, as the form's own font.
// With it in place before a form is built, the form's fields lay out their texts once, in the
// right font, instead of once in Qt's default font and again in the form's.
inline constexpr const char* kDefaultFontFace = "MS Sans Serif";
inline constexpr int kDefaultFontHeight = 11;

class Application : public QApplication {
 public:
  // Load the font aliases (LoadFontAliases) before any font is used: before the first window.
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

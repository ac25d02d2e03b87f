/*
 * The constructor sets up the title, decimal mark, screen reader interfaces and default font in
 * turn; a later LocaleChange event reads the mark again through the same ReadDecimalMark.
 */
#include "platform/application.h"

#include <QEvent>
#include <QFont>
#include <QLocale>

#include "numeric/numeric.h"
#include "platform/screen_readers.h"

namespace platform {

// The base is built first, as applicationFilePath() needs an existing application object.
Application::Application(int& argc, char** argv)
    : QApplication(argc, argv),
      title_(
          QString::fromStdString(numeric::ApplicationTitle(applicationFilePath().toStdString()))) {
  ReadDecimalMark();
  InstallScreenReaderInterfaces();
  QFont font(QString::fromUtf8(kDefaultFontFace));
  font.setPixelSize(kDefaultFontHeight);
  setFont(font);
}

Application* Application::instance() {
  return dynamic_cast<Application*>(QCoreApplication::instance());
}

bool Application::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadDecimalMark();
  return QApplication::event(event);
}

void ReadDecimalMark() {
  numeric::SetDecimalMark(
      numeric::DecimalMarkFromLocale(QLocale::system().decimalPoint().toStdString()));
}

}  // namespace platform

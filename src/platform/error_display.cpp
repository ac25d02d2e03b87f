#include "platform/error_display.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

#include "numeric/numeric.h"
#include "platform/application.h"

namespace platform {

QString ErrorBoxCaption() {
  if (const Application* app = Application::instance()) return app->title();
  return QString::fromStdString(
      ApplicationTitle(QCoreApplication::applicationFilePath().toStdString()));
}

void ShowException(const std::exception& error) {
  if (dynamic_cast<const numeric::EAbort*>(&error)) return;
  // A calculation may have stopped half way; the next one starts from a clean unit.
  numeric::InitArithmeticEnvironment();
  // A button that still holds the mouse would otherwise keep it while the box is up.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();

  const auto* known = dynamic_cast<const numeric::Exception*>(&error);
  const std::string message = known ? known->Message() : std::string(error.what());

  QMessageBox box;
  box.setIcon(QMessageBox::Critical);
  box.setWindowTitle(ErrorBoxCaption());
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(numeric::ErrorBoxText(message)));
  box.setStandardButtons(QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace platform

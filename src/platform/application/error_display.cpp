#include "platform/application/error_display.h"

#include <algorithm>

#include <QAbstractButton>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include "numeric/numeric.h"
#include "platform/application/application.h"
#include "platform/form/elided_text.h"

namespace platform {

namespace {

// At most this many lines of the box's text width: the box stays well inside the screen.
constexpr int kMostLines = 6;

// Ctrl+C on the box copies its caption, its whole text (also where the box shows it shortened)
// and its buttons, between rules, as the system's message box does; Qt's box copies nothing
// here.
class CopyWholeText : public QObject {
 public:
  CopyWholeText(QMessageBox* box, QString text) : QObject(box), text_(std::move(text)) {
    box->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event) != QKeySequence::Copy) {
      return false;
    }
    auto* box = static_cast<QMessageBox*>(watched);
    const QString rule = QStringLiteral("---------------------------\n");
    QString copied = rule + box->windowTitle() + u'\n' + rule + text_ + u'\n' + rule;
    for (const QAbstractButton* button : box->buttons())
      copied += button->text() + QStringLiteral("   ");
    QGuiApplication::clipboard()->setText(copied + u'\n' + rule);
    return true;
  }

 private:
  QString text_;
};

// Within the width Qt's message box wraps its text to (half the screen, at most 500 pixels), so
// that no run of the text makes the box wider.
int BoxTextWidth(const QMessageBox& box) {
  const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
  const int screenWidth = screen ? screen->availableGeometry().width() : 640;
  return std::min(screenWidth / 2, 500) * 3 / 4;
}

}  // namespace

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

  QMessageBox box;
  box.setIcon(QMessageBox::Critical);
  box.setWindowTitle(ErrorBoxCaption());
  box.setTextFormat(Qt::PlainText);
  // A field's text of any length may stand in the message; the box shows its beginning and end.
  const QString text = QString::fromStdString(numeric::ErrorBoxText(error));
  const QString shown = ElideForDisplay(text, box.font(), BoxTextWidth(box), kMostLines);
  box.setText(shown);
  new CopyWholeText(&box, text);
  box.setStandardButtons(QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace platform

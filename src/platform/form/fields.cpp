#include "platform/form/fields.h"

#include <limits>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

#include "platform/form/disabled_text.h"
#include "platform/form/form_model.h"
#include "platform/form/long_text.h"

namespace platform {

namespace {

// The context menu of a disabled field, and the paint, mouse and input method events and
// queries of a long text. Qt hands a disabled widget's events to its filters before it drops them,
// so the filter sees the right click that the field itself ignores.
class FieldFilter : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A field being destroyed is no longer a QLineEdit when its last events reach the filter:
    // cast only for the events handled here.
    switch (event->type()) {
      case QEvent::Paint:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease:
      case QEvent::InputMethod:
      case QEvent::InputMethodQuery:
        return longTexts_.Handle(static_cast<QLineEdit*>(watched), event);
      case QEvent::ContextMenu: {
        auto* field = static_cast<QLineEdit*>(watched);
        if (field->isEnabled()) return false;
        ShowCopyMenu(field, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      }
      default:
        return false;
    }
  }

 private:
  static void ShowCopyMenu(QLineEdit* field, QPoint at) {
    auto* menu = new QMenu(field);
    menu->setObjectName(QStringLiteral("FieldCopyMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QString::fromUtf8(kCopyCaption));
    copy->setEnabled(!field->text().isEmpty());
    QObject::connect(copy, &QAction::triggered, field,
                     [field] { QGuiApplication::clipboard()->setText(field->text()); });
    menu->popup(at);
  }

  LongTexts longTexts_;
};

}  // namespace

void PrepareFields(QWidget* form) {
  auto* filter = new FieldFilter(form);
  for (QWidget* control : FormControls(form)) {
    auto* field = qobject_cast<QLineEdit*>(control);
    if (!field) continue;
    field->setMaxLength(std::numeric_limits<int>::max());
    field->installEventFilter(filter);
    MakeDisabledTextReadable(field);
  }
}

void SetFieldText(QLineEdit* field, const QString& text) {
  field->setText(text);
  field->setCursorPosition(0);
}

bool IsClipped(const QLineEdit* field) {
  const QString text = field->displayText();
  if (text.size() > kLongText) return true;
  return !FitsRoom(text, field->font(), TextRoom(field));
}

}  // namespace platform

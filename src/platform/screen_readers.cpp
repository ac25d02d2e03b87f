#include "platform/screen_readers.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

#include "platform/form_loader.h"

namespace platform {

namespace {

// The property that marks a form's window, which reads as a window.
constexpr const char* kFormWindowProperty = "formWindow";

// The text of the form's label that the control's property names; empty when it names none.
QString LabelText(const QWidget* form, const QWidget* control, const char* property) {
  const QString name = control->property(property).toString();
  if (name.isEmpty()) return QString();
  const auto* label = form->findChild<QLabel*>(name);
  Q_ASSERT_X(label, property, "the form names a label it does not have");
  return label ? label->text() : QString();
}

// Qt asks for each class of the object, the most derived first.
QAccessibleInterface* FormWindowInterface(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget || !widget->isWindow() || !widget->property(kFormWindowProperty).toBool() ||
      className != QLatin1String(object->metaObject()->className())) {
    return nullptr;
  }
  return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

QString SpokenCaption(const QString& caption) {
  static const QRegularExpression spacing(QStringLiteral("(?<=\\p{Han})\\s+(?=\\p{Han})"));
  return QString(caption).remove(spacing);
}

void PrepareForScreenReaders(QWidget* form) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(FormWindowInterface);
    return true;
  }();
  Q_UNUSED(factoryInstalled);
  form->setProperty(kFormWindowProperty, true);

  for (QWidget* control : FormControls(form)) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      // Otherwise the button's own caption is its name, as Qt gives it.
      const QString spoken = SpokenCaption(button->text());
      if (spoken != button->text()) button->setAccessibleName(spoken);
      continue;
    }
    const QString caption = LabelText(form, control, kCaptionLabelProperty);
    if (caption.isEmpty()) continue;
    const QString unit = LabelText(form, control, kUnitLabelProperty);
    control->setAccessibleName(unit.isEmpty() ? caption
                                              : QStringLiteral("%1 (%2)").arg(caption, unit));
  }
}

}  // namespace platform

#include "platform/screen_readers.h"

#include <string>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QWidget>

#include "platform/form_loader.h"

namespace platform {

namespace {

// The property that marks a form's window, which reads as a window.
constexpr const char* kFormWindowProperty = "formWindow";

// The text of the form's label that the control's property names; empty when it names none.
QString LabelText(const QHash<QString, const QLabel*>& labels, const QWidget* control,
                  const char* property) {
  const QString name = control->property(property).toString();
  if (name.isEmpty()) return QString();
  const QLabel* label = labels.value(name);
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

// A hand-written scan: compiling the equivalent regular expression costs more at start-up than
// naming every control of the form.
QString SpokenCaption(const QString& caption) {
  const QList<uint> text = caption.toUcs4();
  const auto isHan = [&text](qsizetype i) { return QChar::script(text[i]) == QChar::Script_Han; };
  std::u32string spoken;
  spoken.reserve(std::size_t(text.size()));
  qsizetype i = 0;
  while (i < text.size()) {
    qsizetype end = i;
    while (end < text.size() && QChar::isSpace(text[end])) ++end;
    const bool blanks = end > i;
    const bool betweenHan = blanks && i > 0 && end < text.size() && isHan(i - 1) && isHan(end);
    if (!blanks) end = i + 1;
    if (!betweenHan) spoken.append(text.begin() + i, text.begin() + end);
    i = end;
  }
  return QString::fromUcs4(spoken.data(), qsizetype(spoken.size()));
}

void PrepareForScreenReaders(QWidget* form) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(FormWindowInterface);
    return true;
  }();
  Q_UNUSED(factoryInstalled);
  form->setProperty(kFormWindowProperty, true);

  const QList<QWidget*> controls = FormControls(form);
  QHash<QString, const QLabel*> labels;
  for (const QWidget* control : controls) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
      labels.insert(label->objectName(), label);
    }
  }
  for (QWidget* control : controls) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      // Otherwise the button's own caption is its name, as Qt gives it.
      const QString spoken = SpokenCaption(button->text());
      if (spoken != button->text()) button->setAccessibleName(spoken);
      continue;
    }
    const QString caption = LabelText(labels, control, kCaptionLabelProperty);
    if (caption.isEmpty()) continue;
    const QString unit = LabelText(labels, control, kUnitLabelProperty);
    control->setAccessibleName(unit.isEmpty() ? caption
                                              : QStringLiteral("%1 (%2)").arg(caption, unit));
  }
}

}  // namespace platform

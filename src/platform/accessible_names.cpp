#include "platform/accessible_names.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

#include "platform/form_loader.h"

namespace platform {

namespace {

// The text of the form's label that the control's property names; empty when it names none.
QString LabelText(const QWidget* form, const QWidget* control, const char* property) {
  const QString name = control->property(property).toString();
  if (name.isEmpty()) return QString();
  const auto* label = form->findChild<QLabel*>(name);
  Q_ASSERT_X(label, property, "the form names a label it does not have");
  return label ? label->text() : QString();
}

}  // namespace

QString SpokenCaption(const QString& caption) {
  static const QRegularExpression spacing(QStringLiteral("(?<=\\p{Han})\\s+(?=\\p{Han})"));
  return QString(caption).remove(spacing);
}

void NameControlsForScreenReaders(QWidget* form) {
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

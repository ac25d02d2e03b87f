/*
 * Finishes a built form in steps that each rely on the ones before: fonts, colours and glyphs,
 * then scaling by the measured text height, then label sizes, and last the fixed window size, the
 * position and the screen reader setup. The font, colour and position steps read dynamic
 * properties and leave the form or control alone where none is set.
 */
#include "platform/form/form_loader.h"

#include <optional>

#include <QAbstractButton>
#include <QApplication>
#include <QPalette>
#include <QPoint>
#include <QWidget>

#include "platform/form/fitted_size.h"
#include "platform/form/form_model.h"
#include "platform/form/form_properties.h"
#include "platform/form/glyph_button.h"
#include "platform/form/label_fitting.h"
#include "platform/form/placement.h"
#include "platform/form/scaling.h"
#include "platform/form/screen_readers.h"

namespace platform {

namespace {

// The system colours the form names, as the user's palette gives them.
std::optional<QColor> SystemColor(const QString& name) {
  const QPalette palette = QApplication::palette();
  if (name == QLatin1String("cl3DLight")) return palette.color(QPalette::Midlight);
  // The desktop's colour: Qt's palette has none, and desktops draw their own background.
  if (name == QLatin1String("clBackground")) return QColor(Qt::black);
  return std::nullopt;
}

void ApplyFontHeight(QWidget* widget, int pixelsPerInch) {
  const QVariant height = widget->property(kFontHeightProperty);
  if (!height.isValid()) return;
  QFont font = widget->font();
  // A pixel size, unlike a point size, does not follow the screen's DPI by itself, so the caller
  // passes the DPI to scale to.
  font.setPixelSize(MulDiv(height.toInt(), pixelsPerInch, kDesignPixelsPerInch));
  widget->setFont(font);
}

void ApplySystemColor(QWidget* widget) {
  const std::optional<QColor> color =
      SystemColor(widget->property(kSystemColorProperty).toString());
  // A missing property or a name not listed above keeps the palette.
  if (!color) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, *color);
  widget->setPalette(palette);
}

}  // namespace

void LoadForm(QWidget* form) {
  const QList<QWidget*> controls = FormControls(form);
  ApplyFontHeight(form, form->logicalDpiY());
  // Design DPI on both sides of the MulDiv cancels out, so controls take their designed height
  // unchanged here.
  for (QWidget* control : controls) ApplyFontHeight(control, kDesignPixelsPerInch);
  ApplySystemColor(form);
  for (QWidget* control : controls) ApplySystemColor(control);
  for (QWidget* control : controls) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) SetUpGlyph(button);
  }

  // Measured only now, since ApplyFontHeight may have changed the form's font.
  const int textHeight = MeasureTextHeight(form->font());
  if (textHeight != kDesignTextHeight) ScaleForm(form, textHeight);

  FitAutoSizeLabels(controls);
  // Takes the children's extent as it stands, so scaling and label fitting must be done.
  KeepFittedSize(form);
  const QVariant position = form->property(kDesignedPositionProperty);
  if (position.isValid()) OpenAt(form, position.toPoint());
  ReadAsWindow(form);
}

}  // namespace platform

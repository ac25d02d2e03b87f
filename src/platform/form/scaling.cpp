/*
 * Scales a form laid out for text 13 pixels high to the text height measured now. ScaleForm passes
 * places, sizes and form-set fonts through MulDiv. It multiplies whatever the form has at the
 * time, so a second call scales it again.
 */
#include "platform/form/scaling.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QWidget>

#include "platform/form/form_model.h"
#include "platform/form/form_properties.h"

namespace platform {

namespace {

// An edit field is as high as its text plus its frame: 21 for text 13 pixels high.
constexpr int kEditFrameHeight = 8;

}  // namespace

int MulDiv(int number, int numerator, int denominator) {
  long long product = static_cast<long long>(number) * numerator;
  long long divisor = denominator;
  // With the sign moved to the product, adding half the divisor rounds halves away from zero:
  // MulDiv(-13, 3, 2) gives -((39 + 1) / 2) = -20.
  if (divisor < 0) {
    product = -product;
    divisor = -divisor;
  }
  const long long rounded =
      product >= 0 ? (product + divisor / 2) / divisor : -((-product + divisor / 2) / divisor);
  return static_cast<int>(rounded);
}

int MeasureTextHeight(const QFont& font) {
  return QFontMetrics(font).boundingRect(QStringLiteral("0")).height();
}

void ScaleForm(QWidget* form, int measuredHeight) {
  const auto scale = [measuredHeight](int value) {
    return MulDiv(value, measuredHeight, kDesignTextHeight);
  };
  for (QWidget* control : FormControls(form)) {
    // The font comes before the geometry, because an edit field's height is measured from its new
    // font.
    if (control->property(kFontHeightProperty).isValid()) {
      QFont font = control->font();
      font.setPixelSize(scale(font.pixelSize()));
      control->setFont(font);
    }
    if (PageControlOf(control)) continue;
    const QRect place = control->geometry();
    int height = scale(place.height());
    if (qobject_cast<QLineEdit*>(control)) {
      height = MeasureTextHeight(control->font()) + kEditFrameHeight;
    }
    control->setGeometry(scale(place.x()), scale(place.y()), scale(place.width()), height);
  }
  form->resize(scale(form->width()), scale(form->height()));
}

}  // namespace platform

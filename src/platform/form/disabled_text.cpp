/*
 * Moves a disabled field's text colour away from its face, in steps of 1/255 towards black or
 * white, and stops at the first step that reaches kReadableContrast. Only the disabled text entry
 * of the field's own palette is replaced.
 */
#include "platform/form/disabled_text.h"

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QLineEdit>
#include <QPalette>

namespace platform {

namespace {

double RelativeLuminance(const QColor& color) {
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
         0.0722 * linear(color.blueF());
}

// The colour moved towards the target colour by step 255ths of the way.
QColor Towards(const QColor& from, const QColor& target, int step) {
  // Step 0 gives the first colour and 255 exactly the target; a channel going from 190 to 0 is at
  // 116 after 100 steps.
  const auto channel = [step](int a, int b) { return a + (b - a) * step / 255; };
  return QColor(channel(from.red(), target.red()), channel(from.green(), target.green()),
                channel(from.blue(), target.blue()));
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void MakeDisabledTextReadable(QLineEdit* field) {
  QPalette palette = field->palette();
  const QColor face = palette.color(QPalette::Disabled, QPalette::Base);
  const QColor grey = palette.color(QPalette::Disabled, QPalette::Text);
  if (ContrastRatio(grey, face) >= kReadableContrast) return;
  // At luminance 0.18 black and white contrast about equally, 0.23 / 0.05 and 1.05 / 0.23, both
  // near 4.6; a lighter face favours black, a darker one white.
  const QColor target = RelativeLuminance(face) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
  int step = 0;
  while (step < 255 && ContrastRatio(Towards(grey, target, step), face) < kReadableContrast) ++step;
  palette.setColor(QPalette::Disabled, QPalette::Text, Towards(grey, target, step));
  field->setPalette(palette);
}

}  // namespace platform

#include "platform/form/glyph_button.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "platform/form/form_properties.h"

// The glyph strip, compiled in as the XPM array it is.
#include "platform/glyphs/bbclose.xpm"

namespace platform {

namespace {

// One image of the glyph strip, with the strip's transparent colour cleared.
QPixmap GlyphImage(const QImage& strip, int index, QRgb transparent) {
  const int side = strip.height();
  QImage image = strip.copy(index * side, 0, side, side).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      if (image.pixel(x, y) == transparent) image.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
  }
  return QPixmap::fromImage(image);
}

}  // namespace

ButtonKind KindOf(const QAbstractButton* button) {
  return button->property(kKindProperty).toString() == QLatin1String("bkClose")
             ? ButtonKind::kClose
             : ButtonKind::kCustom;
}

void SetUpGlyph(QAbstractButton* button) {
  if (KindOf(button) != ButtonKind::kClose) return;
  const QImage strip = QImage(bbclose_xpm).convertToFormat(QImage::Format_RGB32);
  if (strip.isNull() || strip.height() == 0) return;
  const QRgb transparent = strip.pixel(0, strip.height() - 1);
  QIcon glyph;
  glyph.addPixmap(GlyphImage(strip, 0, transparent), QIcon::Normal);
  if (strip.width() >= 2 * strip.height()) {
    glyph.addPixmap(GlyphImage(strip, 1, transparent), QIcon::Disabled);
  }
  button->setIcon(glyph);
  button->setIconSize(QSize(strip.height(), strip.height()));
}

}  // namespace platform

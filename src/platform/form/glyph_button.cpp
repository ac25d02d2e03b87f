#include "platform/form/glyph_button.h"

#include <QBitmap>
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
  const QImage image = strip.copy(index * side, 0, side, side);
  QPixmap glyph = QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32));
  // The mask's bits mark the transparent colour's pixels, which the mask clears; images_test
  // compares every pixel with the file's.
  glyph.setMask(QBitmap::fromImage(image.createMaskFromColor(transparent, Qt::MaskInColor)));
  return glyph;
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

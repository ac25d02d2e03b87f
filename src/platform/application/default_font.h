#pragma once
// The default font of every window: "MS Sans Serif", 11 pixels high, as the form's own font.
// With it in place before a form is built, the form's fields lay out their texts once, in the
// right font, instead of once in Qt's default font and again in the form's. The face is one of
// the Windows faces that the font aliases map (font_aliases.h).

#include <QFont>
#include <QString>

namespace platform {

inline constexpr const char* kDefaultFontFace = "MS Sans Serif";
inline constexpr int kDefaultFontHeight = 11;

inline QFont DefaultFont() {
  QFont font(QString::fromUtf8(kDefaultFontFace));
  font.setPixelSize(kDefaultFontHeight);
  return font;
}

}  // namespace platform

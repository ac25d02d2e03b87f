#pragma once

#include <QString>

class QFont;

namespace platform {

// The text for a box or a hint that must fit on the screen. A run that no line can break (no
// blank in it, no Chinese character to break after) wider than `width` pixels in the font keeps
// its beginning and its end with "…" between them, and so does the whole text where it is still
// wider than `lines` lines; a text that fits stays as it is.
//   "'777…(a million 7s)…77x' is not a valid floating point value."
//     -> "'7777777…777777x' is not a valid floating point value."
// Only the display is shortened; whoever shows it keeps the whole text for copying.
QString ElideForDisplay(const QString& text, const QFont& font, int width, int lines);

}  // namespace platform

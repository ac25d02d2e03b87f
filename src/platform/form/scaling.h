#pragma once
// The scaling rule. The form was laid out at 96 pixels per inch, where "0" in the window font
// was 13 pixels high. When the screen or the font differs, places, sizes and the fonts the form
// sets on its controls grow or shrink by the measured height over 13, so that the texts keep
// their room. With the project's font aliases the height is 13 and nothing changes.
//   MeasureTextHeight(window font) == 16  ->  Edit1 at (144, 48) 81 x 21 moves to (177, 59)
//   and is 100 wide; its height stays what its font gives it (21).

class QFont;
class QWidget;

namespace platform {

inline constexpr int kDesignPixelsPerInch = 96;
inline constexpr int kDesignTextHeight = 13;

// number * numerator / denominator, rounded to the nearest integer, halves away from zero.
//   MulDiv(144, 16, 13) -> 177     MulDiv(13, 3, 2) -> 20     MulDiv(-13, 3, 2) -> -20
int MulDiv(int number, int numerator, int denominator);

// The pixel height of "0" in the font: its ascent plus its descent.
int MeasureTextHeight(const QFont& font);

// Multiplies by measuredHeight / 13: the place and size of every control of the form, the
// pixel size of every font the form sets on a control ("fontHeight"), and the form's size.
// Edit fields take the height their font gives them. Pages of a page control are left alone:
// their page control places them.
void ScaleForm(QWidget* form, int measuredHeight);

}  // namespace platform

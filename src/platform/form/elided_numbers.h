#pragma once
// A result field whose number does not fit its box shows the number's two ends: its sign and
// leading digits, "…" for the middle, and its exponent, so that no clipped number shows the
// wrong order of magnitude. A number without exponent keeps its integer part and its decimal
// mark; where even those do not fit, its digits show in the same scientific form. With the
// form's font, in the 44 pixels of a 50-pixel field and the 99 of a 105-pixel one:
//   "1.0529244128047E-6" -> "1.0…E-6"       "-1.43310830287287E-22" -> "-1.43310830…E-22"
//   "-1.54332066028505" -> "-1.543…"        "1052924.4128047" -> "1.0…E6"
// Only the painting changes: the field's text, the hint over it, copying, screen readers and
// whoever reads the field keep the whole number. A field that has the focus of its window shows
// its own text, to be read, selected and edited whole; a text that fits, or that is no number,
// shows as it always does.

class QFont;
class QLineEdit;
class QString;

namespace platform {

// Shows the field's number elided as above wherever it does not fit and the field has not the
// focus. Nothing of the field's geometry, font, colours or text changes.
void ElideClippedNumbers(QLineEdit* field);

// What a field `room` pixels wide shows of the text in the font, by the rule above: the text
// itself where it fits or is no number.
QString ElidedNumber(const QString& text, const QFont& font, int room);

}  // namespace platform

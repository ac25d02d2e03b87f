#include "platform/form/elided_numbers.h"

#include <QEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include "platform/form/long_text.h"

namespace platform {

namespace {

// No display text of a number is longer; a longer text is left to QLineEdit (and long_text.h).
constexpr qsizetype kLongestNumber = 64;

const QString kEllipsis = QStringLiteral("…");

// A sign, digits with a decimal mark among them (either mark: the text may have been written
// before the user's settings changed), and an exponent.
const QRegularExpression& NumberPattern() {
  static const QRegularExpression pattern(
      QStringLiteral("^([-+]?)([0-9]+)([.,]?)([0-9]*)(?:([eE])([-+]?[0-9]+))?$"));
  return pattern;
}

// The longest of head's prefixes that fits before "…" and the tail, without a decimal mark right
// before "…" where `keepMark` is false. The tail stays whole, before anything of the head: in a
// box too narrow for the sign and one digit, the exponent shows behind "…" alone.
//   "-6.17283945061725", "E-4301" in 43 pixels -> "…E-4301"
QString Shorten(const QString& head, const QString& tail, bool keepMark, const QFont& font,
                int room) {
  for (qsizetype length = head.size() - 1; length > 0; --length) {
    const QString kept = head.left(length);
    if (!keepMark && (kept.endsWith(u'.') || kept.endsWith(u','))) continue;
    if (FitsRoom(kept + kEllipsis + tail, font, room)) return kept + kEllipsis + tail;
  }
  return kEllipsis + tail;
}

class ElidingPainter : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    auto* field = static_cast<QLineEdit*>(watched);
    if (field->window()->focusWidget() == field) return false;
    const QString text = field->displayText();
    const QString shown = ElidedNumber(text, field->font(), TextRoom(field));
    if (shown == text) return false;
    PaintInstead(field, shown);
    return true;
  }
};

}  // namespace

void ElideClippedNumbers(QLineEdit* field) {
  field->installEventFilter(new ElidingPainter(field));
}

QString ElidedNumber(const QString& text, const QFont& font, int room) {
  if (text.size() > kLongestNumber || FitsRoom(text, font, room)) return text;
  const QRegularExpressionMatch number = NumberPattern().match(text);
  if (!number.hasMatch()) return text;
  const QString sign = number.captured(1);
  const QString integer = number.captured(2);
  const QString mark = number.captured(3);
  const QString fraction = number.captured(4);
  if (number.hasCaptured(5)) {
    return Shorten(sign + integer + mark + fraction, number.captured(5) + number.captured(6), false,
                   font, room);
  }
  if (FitsRoom(sign + integer + mark + kEllipsis, font, room) || integer.startsWith(u'0')) {
    return Shorten(text, QString(), true, font, room);
  }
  // The integer part alone is too wide: its digits move behind one mark, with their count as
  // the exponent, so that the magnitude stays in sight.
  const QString scientific = sign + integer.left(1) +
                             (mark.isEmpty() ? QStringLiteral(".") : mark) + integer.mid(1) +
                             fraction;
  return Shorten(scientific, QStringLiteral("E%1").arg(integer.size() - 1), false, font, room);
}

}  // namespace platform

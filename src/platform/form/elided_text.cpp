#include "platform/form/elided_text.h"

#include <algorithm>

#include <QFontMetrics>
#include <QTextBoundaryFinder>

namespace platform {

namespace {

// How many characters from the start of the text (or from its end) fit the width. Each
// character counts at least one pixel, so a text of marks that take no room still ends soon.
qsizetype FittingCharacters(const QString& text, const QFontMetrics& metrics, int width,
                            bool fromEnd) {
  int used = 0;
  qsizetype count = 0;
  while (count < text.size()) {
    qsizetype at = fromEnd ? text.size() - count - 1 : count;
    qsizetype length = 1;
    // Never split a character beyond the basic plane.
    if (fromEnd && at > 0 && text.at(at).isLowSurrogate()) {
      --at;
      ++length;
    } else if (!fromEnd && text.at(at).isHighSurrogate() && at + 1 < text.size()) {
      ++length;
    }
    used += std::max(1, metrics.horizontalAdvance(text.mid(at, length)));
    if (used > width) break;
    count += length;
  }
  return count;
}

// The text as it stands when it fits the width, else its beginning and end around "…".
QString ElideMiddle(const QString& text, const QFontMetrics& metrics, int width) {
  if (text.size() <= width && metrics.horizontalAdvance(text) <= width) return text;
  const QString ellipsis = QStringLiteral("…");
  const int half = (width - metrics.horizontalAdvance(ellipsis)) / 2;
  return text.left(FittingCharacters(text, metrics, half, false)) + ellipsis +
         text.right(FittingCharacters(text, metrics, half, true));
}

}  // namespace

QString ElideForDisplay(const QString& text, const QFont& font, int width, int lines) {
  const QFontMetrics metrics(font);
  // A run that a line cannot break (no blank in it, no Chinese character to break between) and
  // that is longer than a line loses its middle first.
  QString shown;
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
  qsizetype start = 0;
  while (start < text.size()) {
    breaks.setPosition(start);
    qsizetype end = breaks.toNextBoundary();
    if (end <= start) end = text.size();
    shown += ElideMiddle(text.mid(start, end - start), metrics, width);
    start = end;
  }
  return ElideMiddle(shown, metrics, width * lines);
}

}  // namespace platform

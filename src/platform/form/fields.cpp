#include "platform/form/fields.h"

#include <algorithm>
#include <limits>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include "platform/form/form_model.h"

namespace platform {

namespace {

// QLineEdit's own margin between its contents rectangle and the text, left and right.
constexpr int kLineEditTextMargin = 2;

// Beyond this many characters no field of the form shows a text whole: it is clipped without
// measuring it, and painted from the characters around the caret only.
constexpr qsizetype kSurelyClipped = 10000;

// The characters on either side of the caret that a long text is painted from: more than the
// widest field can show.
constexpr qsizetype kPaintedAroundCaret = 1000;

// The field's frame as QLineEdit gives it to the style.
QStyleOptionFrame FrameOption(const QLineEdit* field) {
  QStyleOptionFrame frame;
  frame.initFrom(field);
  frame.rect = field->contentsRect();
  frame.lineWidth = field->hasFrame()
                        ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, field)
                        : 0;
  frame.state |= QStyle::State_Sunken;
  if (field->isReadOnly()) frame.state |= QStyle::State_ReadOnly;
  return frame;
}

// The rectangle QLineEdit draws its text in: the style's contents rectangle less the text
// margins.
QRect TextArea(const QLineEdit* field, const QStyleOptionFrame& frame) {
  return field->style()
      ->subElementRect(QStyle::SE_LineEditContents, &frame, field)
      .marginsRemoved(field->textMargins());
}

// Paints a field whose text is longer than kSurelyClipped as QLineEdit paints it, but from the
// characters around the caret only. QLineEdit measures and shapes its whole text on every paint,
// about 0.3 s for a megabyte, while the box shows a few dozen characters of it. The text starts
// at the box's left while the caret is within the box; otherwise the caret is at its right edge,
// where QLineEdit puts it after a paste or a move to the end. The caret does not blink.
void PaintLongText(QLineEdit* field) {
  QPainter painter(field);
  const QStyleOptionFrame frame = FrameOption(field);
  field->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, field);
  const QRect area = TextArea(field, frame);
  painter.setClipRect(area);

  const QString text = field->displayText();
  const qsizetype caret = field->cursorPosition();
  const qsizetype from = std::max<qsizetype>(0, caret - kPaintedAroundCaret);
  const qsizetype to = std::min(text.size(), caret + kPaintedAroundCaret);
  QTextLayout layout(text.mid(from, to - from), field->font(), field);
  QTextOption option;
  option.setTextDirection(field->layoutDirection());
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();

  const QFontMetrics metrics(field->font());
  const int room = area.width() - 2 * kLineEditTextMargin;
  const int caretX = qRound(line.cursorToX(int(caret - from)));
  const int scroll = from == 0 && caretX < room ? 0 : caretX - room + 1;
  const QPoint origin(area.x() + kLineEditTextMargin - scroll,
                      area.y() + (area.height() - metrics.height() + 1) / 2 -
                          (qRound(line.ascent()) - metrics.ascent()));

  QList<QTextLayout::FormatRange> selections;
  if (field->hasSelectedText()) {
    const qsizetype start = std::clamp<qsizetype>(field->selectionStart() - from, 0, to - from);
    const qsizetype end = std::clamp<qsizetype>(field->selectionEnd() - from, 0, to - from);
    QTextLayout::FormatRange selected;
    selected.start = int(start);
    selected.length = int(end - start);
    selected.format.setBackground(field->palette().brush(QPalette::Highlight));
    selected.format.setForeground(field->palette().brush(QPalette::HighlightedText));
    selections.append(selected);
  }
  painter.setPen(field->palette().text().color());
  layout.draw(&painter, origin, selections, area);
  if (field->hasFocus() && !field->isReadOnly()) {
    layout.drawCursor(&painter, origin, int(caret - from),
                      field->style()->pixelMetric(QStyle::PM_TextCursorWidth, &frame, field));
  }
}

// The context menu of a disabled field. Qt hands a disabled widget's events to its filters
// before it drops them, so the filter sees the right click that the field itself ignores.
class FieldFilter : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A field being destroyed is no longer a QLineEdit when its last events reach the filter:
    // cast only for the events handled here.
    if (event->type() == QEvent::Paint) {
      auto* field = static_cast<QLineEdit*>(watched);
      if (field->displayText().size() <= kSurelyClipped) return false;
      PaintLongText(field);
      return true;
    }
    if (event->type() != QEvent::ContextMenu) return false;
    auto* field = static_cast<QLineEdit*>(watched);
    if (field->isEnabled()) return false;
    ShowCopyMenu(field, static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }

 private:
  static void ShowCopyMenu(QLineEdit* field, QPoint at) {
    auto* menu = new QMenu(field);
    menu->setObjectName(QStringLiteral("FieldCopyMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QString::fromUtf8(kCopyCaption));
    copy->setEnabled(!field->text().isEmpty());
    QObject::connect(copy, &QAction::triggered, field,
                     [field] { QGuiApplication::clipboard()->setText(field->text()); });
    menu->popup(at);
  }
};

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

void PrepareFields(QWidget* form) {
  auto* filter = new FieldFilter(form);
  for (QWidget* control : FormControls(form)) {
    auto* field = qobject_cast<QLineEdit*>(control);
    if (!field) continue;
    field->setMaxLength(std::numeric_limits<int>::max());
    field->installEventFilter(filter);
  }
}

void SetFieldText(QLineEdit* field, const QString& text) {
  field->setText(text);
  field->setCursorPosition(0);
}

bool IsClipped(const QLineEdit* field) {
  const QString text = field->displayText();
  if (text.size() > kSurelyClipped) return true;
  // QLineEdit keeps its own margin on either side of the text.
  const int room = TextArea(field, FrameOption(field)).width() - 2 * kLineEditTextMargin;
  // QLineEdit counts the caret's pixel too.
  return qRound(QFontMetricsF(field->font()).horizontalAdvance(text)) + 1 > room;
}

QString ElideForDisplay(const QString& text, const QFont& font, int width, int lines) {
  const QFontMetrics metrics(font);
  // A run without a blank cannot be wrapped: one longer than a line loses its middle first.
  QString shown;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = start;
    const bool blank = text.at(start).isSpace();
    while (end < text.size() && text.at(end).isSpace() == blank) ++end;
    const QString run = text.mid(start, end - start);
    shown += blank ? run : ElideMiddle(run, metrics, width);
    start = end;
  }
  return ElideMiddle(shown, metrics, width * lines);
}

}  // namespace platform

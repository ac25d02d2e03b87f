#include "platform/form/long_text.h"

#include <algorithm>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextCharFormat>
#include <QTextLayout>

namespace platform {

namespace {

// QLineEdit's own margin between its text area and the text, left and right.
constexpr int kLineEditTextMargin = 2;

// The characters on either side of the caret that a long text is laid out from: more than the
// widest field can show.
constexpr qsizetype kAroundCaret = 1000;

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

QRect TextArea(const QLineEdit* field, const QStyleOptionFrame& frame) {
  return field->style()
      ->subElementRect(QStyle::SE_LineEditContents, &frame, field)
      .marginsRemoved(field->textMargins());
}

// The characters around the caret laid out as QLineEdit lays out its text, with what an input
// method composes at the caret, scrolled as QLineEdit scrolls: the caret stays in the box,
// moving the text only as far as it must.
class View {
 public:
  // The text shown and the caret in it: the field's own, or another text for the field to show.
  View(const QLineEdit* field, const QString& text, qsizetype caret, LongTexts::Place& place)
      : frame_(FrameOption(field)), area_(TextArea(field, frame_)) {
    from_ = std::max<qsizetype>(0, caret - kAroundCaret);
    to_ = std::min(text.size(), caret + kAroundCaret);
    layout_.setText(text.mid(from_, to_ - from_));
    Compose(place.composing, int(caret - from_));
    layout_.setFont(field->font());
    QTextOption option;
    option.setTextDirection(field->layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout_.setTextOption(option);
    layout_.beginLayout();
    line_ = layout_.createLine();
    layout_.endLayout();

    const int room = area_.width() - 2 * kLineEditTextMargin;
    const int caretX = qRound(line_.cursorToX(caret_));
    // The kept left edge, unless the caret has gone further than this layout reaches.
    int left = place.leftCharacter < from_ ? caretX - room + 1
               : place.leftCharacter > to_ ? caretX
                                           : X(place.leftCharacter) + place.leftInto;
    const int used = qRound(line_.naturalTextWidth()) + 1;
    if (caretX - left >= room) {
      left = caretX - room + 1;
    } else if (caretX < left) {
      left = caretX;
    } else if (to_ == text.size() && used - left < room) {
      left = std::max(0, used - room + 1);
    }
    place.leftCharacter = from_ + line_.xToCursor(left, QTextLine::CursorOnCharacter);
    place.leftInto = left - X(place.leftCharacter);

    const QFontMetrics metrics(field->font());
    origin_ = QPoint(area_.x() + kLineEditTextMargin - left,
                     area_.y() + (area_.height() - metrics.height() + 1) / 2 -
                         (qRound(line_.ascent()) - metrics.ascent()));
  }

  // The field's selection and caret show only on its own text.
  void Paint(QLineEdit* field, bool ownText) {
    QPainter painter(field);
    field->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame_, &painter, field);
    painter.setClipRect(area_);
    QList<QTextLayout::FormatRange> selections;
    if (ownText && field->hasSelectedText()) {
      const qsizetype start = std::clamp<qsizetype>(field->selectionStart(), from_, to_);
      const qsizetype end = std::clamp<qsizetype>(field->selectionEnd(), from_, to_);
      QTextLayout::FormatRange selected;
      selected.start = int(start - from_);
      selected.length = int(end - start);
      selected.format.setBackground(field->palette().brush(QPalette::Highlight));
      selected.format.setForeground(field->palette().brush(QPalette::HighlightedText));
      selections.append(selected);
    }
    painter.setPen(field->palette().text().color());
    layout_.draw(&painter, origin_, selections, area_);
    if (ownText && caretShown_ && field->hasFocus() && !field->isReadOnly()) {
      layout_.drawCursor(&painter, origin_, caret_,
                         field->style()->pixelMetric(QStyle::PM_TextCursorWidth, &frame_, field));
    }
  }

  // Where QLineEdit tells an input method its caret is, to show its candidates beside it.
  QRect CaretRectangle(const QLineEdit* field) const {
    const int width = field->style()->pixelMetric(QStyle::PM_TextCursorWidth, &frame_, field);
    return QRect(qRound(line_.cursorToX(caret_)) - 5, 0, width + 9, int(line_.height()) + 1)
        .translated(origin_);
  }

  // The caret position nearest the point x of the field, counting the composed characters as
  // QLineEdit does: where the input method commits them, they become these positions.
  qsizetype PositionAt(qreal x) const { return from_ + line_.xToCursor(x - origin_.x()); }

 private:
  // The composed text at the caret, as QLineEdit adds it to its layout: with the input method's
  // formats, and the caret where the input method puts it, at the composed text's end unless
  // it says otherwise.
  void Compose(const LongTexts::Composition& composing, int at) {
    caret_ = at + int(composing.text.size());
    QList<QTextLayout::FormatRange> formats;
    for (const QInputMethodEvent::Attribute& attribute : composing.attributes) {
      if (attribute.type == QInputMethodEvent::Cursor) {
        caret_ = at + attribute.start;
        caretShown_ = attribute.length != 0;
      } else if (attribute.type == QInputMethodEvent::TextFormat) {
        const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
        if (format.isValid()) formats.append({at + attribute.start, attribute.length, format});
      }
    }
    if (!composing.text.isEmpty()) layout_.setPreeditArea(at, composing.text);
    layout_.setFormats(formats);
  }

  // Where a character of the text stands, before anything composed at it.
  int X(qsizetype position) const { return qRound(line_.cursorToX(int(position - from_))); }

  QStyleOptionFrame frame_;
  QRect area_;
  qsizetype from_ = 0;
  qsizetype to_ = 0;
  QTextLayout layout_;
  QTextLine line_;
  int caret_ = 0;  // in the layout
  bool caretShown_ = true;
  QPoint origin_;
};

}  // namespace

int TextRoom(const QLineEdit* field) {
  return TextArea(field, FrameOption(field)).width() - 2 * kLineEditTextMargin;
}

bool FitsRoom(const QString& text, const QFont& font, int room) {
  // QLineEdit counts the caret's pixel too.
  return qRound(QFontMetricsF(font).horizontalAdvance(text)) + 1 <= room;
}

void PaintInstead(QLineEdit* field, const QString& text) {
  LongTexts::Place fromTheStart;
  View(field, text, 0, fromTheStart).Paint(field, false);
}

bool LongTexts::Handle(QLineEdit* field, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::InputMethod) {
    const auto* input = static_cast<QInputMethodEvent*>(event);
    places_[field].composing = {input->preeditString(), input->attributes()};
    return false;
  }
  if (type == QEvent::Paint) {
    if (field->displayText().size() <= kLongText) return false;
    View(field, field->displayText(), field->cursorPosition(), places_[field]).Paint(field, true);
    return true;
  }
  if (type == QEvent::InputMethodQuery) {
    // QLineEdit places its caret by the scroll of its own painting, which a long text skips;
    // what else the input method asks QLineEdit answers as it does.
    auto* query = static_cast<QInputMethodQueryEvent*>(event);
    if (!(query->queries() & Qt::ImCursorRectangle) || field->displayText().size() <= kLongText)
      return false;
    for (int bit = 0; bit < 32; ++bit) {
      const auto asked = Qt::InputMethodQuery(1u << bit);
      if (!(query->queries() & asked)) continue;
      query->setValue(asked, asked == Qt::ImCursorRectangle
                                 ? QVariant(View(field, field->displayText(),
                                                 field->cursorPosition(), places_[field])
                                                .CaretRectangle(field))
                                 : field->inputMethodQuery(asked));
    }
    query->accept();
    return true;
  }
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return false;
  if (!field->isEnabled() || field->displayText().size() <= kLongText) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const bool pressed = (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
                       mouse->button() == Qt::LeftButton;
  const bool dragged = type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton);
  Place& place = places_[field];
  const bool composing = !place.composing.text.isEmpty();
  if (!(pressed || dragged || composing)) return false;
  const qsizetype at = View(field, field->displayText(), field->cursorPosition(), place)
                           .PositionAt(mouse->position().x());
  // As QLineEdit does, the mouse on the composed text is the input method's, which a release
  // tells where it was clicked; a double click puts the caret, as below.
  const qsizetype intoComposed = at - field->cursorPosition();
  if (composing && type != QEvent::MouseButtonDblClick && intoComposed >= 0 &&
      intoComposed <= place.composing.text.size()) {
    if (type == QEvent::MouseButtonRelease) {
      QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, int(intoComposed));
    }
    return true;
  }
  if (!(pressed || dragged)) return false;
  // Moving the caret ends the composition: QLineEdit asks the input method to commit it, and
  // drops what is left.
  place.composing = {};
  if (pressed && !(mouse->modifiers() & Qt::ShiftModifier)) {
    place.anchor = at;
    field->setCursorPosition(int(at));
  } else {
    // Shift with a click extends the selection from its end away from the caret.
    if (pressed) {
      const qsizetype caret = field->cursorPosition();
      place.anchor = !field->hasSelectedText()          ? caret
                     : caret == field->selectionStart() ? field->selectionEnd()
                                                        : field->selectionStart();
    }
    field->setSelection(int(place.anchor), int(at - place.anchor));
  }
  return true;
}

}  // namespace platform

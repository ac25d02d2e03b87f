#pragma once
// A field holding a long text is painted, and placed under the pointer, from the characters
// around its caret only. QLineEdit measures and shapes its whole text on every paint, and maps a
// click through the scroll it works out while painting. Here both are done the way QLineEdit
// does them, on the characters the box can show: the text looks the same, scrolls the same way
// as the caret moves, and a click puts the caret where it points. What an input method composes
// shows at the caret as QLineEdit shows it, in the input method's formats (its underline) with
// its caret; the mouse on it is the input method's, and the input method is told where the caret
// is, to show its candidates beside it. The caret does not blink; a drag of the selected text
// does not start.
//
// Why QLineEdit's own painting is not kept (bench/long_field_bench.cpp, offscreen, Edit9, one
// run; this painting against QLineEdit's):
//                                        1,000,000 characters     100,000 characters
//   one repaint                           0.66 ms  /  270 ms       0.65 ms  /  35 ms
//   a caret key, repainted                 26 ms   /  305 ms        3.3 ms  /  31 ms
//   Ctrl+V, repainted                     268 ms   /  610 ms         25 ms  /  55 ms
//   Ctrl+V and 计算, up to the error box   288 ms   /  560 ms         30 ms  /  54 ms
// The paste of a megabyte must reach its error box within 0.4 s, and a key must repaint at
// once. QLineEdit keeps its layout between paints, but measures the whole text again in each
// (QFontMetrics::boundingRect, 180 ms of the 270), and Qt has no setting that keeps it. What
// remains of a paste is QLineEdit laying its new text out (175 ms), which any field holding the
// whole text pays. A QLineEdit holding only a window of the text would be fast, but its undo,
// selection, copy, Home and End, its screen reader and every reader of the field would then
// see the window: more code than this, not less.

#include <QHash>
#include <QInputMethodEvent>
#include <QtGlobal>

class QEvent;
class QFont;
class QLineEdit;
class QString;

namespace platform {

// Beyond this many characters no field of the form shows a text whole.
inline constexpr qsizetype kLongText = 10000;

// The width QLineEdit has for the text of the field: the style's contents rectangle less the
// text margins and its own margin on either side.
int TextRoom(const QLineEdit* field);

// Whether the text, in the font, fits that room as QLineEdit measures it.
bool FitsRoom(const QString& text, const QFont& font, int room);

// Paints the field as QLineEdit paints it holding the text, from its first character, with no
// caret and nothing selected: for a field that shows something else than its own text.
void PaintInstead(QLineEdit* field, const QString& text);

class LongTexts {
 public:
  // Paints the field, or moves its caret or selection for a left mouse button, where its text
  // is long; false where QLineEdit handles the event itself. Notes what an input method
  // composes in any field, and leaves the event to QLineEdit.
  bool Handle(QLineEdit* field, QEvent* event);

  // What an input method is composing at the caret, as its last event gave it to the field.
  struct Composition {
    QString text;
    QList<QInputMethodEvent::Attribute> attributes;
  };

  // Where the field's text stands in its box, kept between paints as QLineEdit keeps its scroll:
  // the character at the box's left edge and how many pixels of it lie left of the edge, and
  // where the mouse selection started.
  struct Place {
    qsizetype leftCharacter = 0;
    int leftInto = 0;
    qsizetype anchor = 0;
    Composition composing;
  };

 private:
  QHash<const QLineEdit*, Place> places_;
};

}  // namespace platform

#pragma once
// A field holding a long text is painted, and placed under the pointer, from the characters
// around its caret only. QLineEdit measures and shapes its whole text on every paint (a third of
// a second for a megabyte), and maps a click through the scroll it works out while painting.
// Here both are done the way QLineEdit does them, on the characters the box can show: the text
// looks the same, scrolls the same way as the caret moves, and a click puts the caret where it
// points. The caret does not blink; a drag of the selected text does not start.

#include <QHash>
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
  // is long; false where QLineEdit handles the event itself.
  bool Handle(QLineEdit* field, QEvent* event);

  // Where the field's text stands in its box, kept between paints as QLineEdit keeps its scroll:
  // the character at the box's left edge and how many pixels of it lie left of the edge, and
  // where the mouse selection started.
  struct Place {
    qsizetype leftCharacter = 0;
    int leftInto = 0;
    qsizetype anchor = 0;
  };

 private:
  QHash<const QLineEdit*, Place> places_;
};

}  // namespace platform

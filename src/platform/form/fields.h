#pragma once
// The form's edit fields, where Qt's line edit differs from the system edit control the form
// was made for, and where a result would otherwise hide its digits:
//   - No length limit. Qt cuts every text at 32,767 characters by default, a pasted one too,
//     and a cut number is a different number.
//   - A text the program sets shows from its first character, as the system edit control shows
//     it; Qt leaves the caret at the end and scrolls the tail into view, so "1.54332066028505"
//     would read "6028505" in a 50-pixel field.
//   - A disabled field cannot take the focus, so its text can be neither scrolled nor selected.
//     Its context menu offers 复制, which copies the whole text; an enabled field keeps Qt's own
//     edit menu, whose 复制 copies the selection. (Screen readers find a disabled field neither
//     focusable nor editable: screen_readers.h.)
//   - Where a field's text does not fit its box, the hint over the field shows the whole text
//     (hint_controller.h); where it fits, the window's hint shows as everywhere else.
//   - A long text is painted and clicked from the characters around the caret only
//     (long_text.h): Qt measures its whole text on every paint, over a quarter of a second for a
//     pasted megabyte.
//   - A disabled field's grey text is dark enough to read (disabled_text.h).
// Nothing else of the form's geometry, fonts, colours or enabled states changes for any of it.

#include <QString>

class QLineEdit;
class QWidget;

namespace platform {

// The copy menu's one entry.
inline constexpr const char* kCopyCaption = "复制";

// Prepares every edit field of the form as above. Call once, after the form is loaded.
void PrepareFields(QWidget* form);

// Sets the field's text as the program does, shown from its first character.
void SetFieldText(QLineEdit* field, const QString& text);

// Whether the field's box is too narrow for its whole text.
bool IsClipped(const QLineEdit* field);

}  // namespace platform

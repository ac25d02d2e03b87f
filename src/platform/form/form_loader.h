#pragma once
// Completes a form that setupUi built from its Designer file with what the file cannot say in
// Qt's own terms, as dynamic properties the loader reads:
//   fontHeight       the font's height in pixels (a .ui font holds only point sizes)
//   systemColor      a colour that is the user's system colour, such as cl3DLight
//   kind             the kind of a glyph button, such as bkClose (glyph_button.h)
//   autoSize         false on a label that keeps its size; other labels size to their text
//                    (on a page hidden at start, when the page is first shown)
//   designedPosition where the window's frame opens on the screen
//   icon             the window's icon, an XPM resource (see images.h)
//   captionLabel, unitLabel  the labels that name an edit field (screen_readers.h)
// and with the scaling rule (scaling.h), and a window that fits its contents and keeps that
// size: it cannot be resized, and maximising does not make it larger.

#include <QList>

class QLabel;
class QWidget;

namespace platform {

inline constexpr const char* kFontHeightProperty = "fontHeight";

void LoadForm(QWidget* form);

// The controls the form defines, parents before children: every descendant with a name of
// its own, without the parts Qt's widgets are built from.
QList<QWidget*> FormControls(QWidget* form);

// Whether the label sizes itself to its text.
bool IsAutoSize(const QLabel* label);

// Sizes an auto-size label to its text, its top-left corner in place. An empty text measures
// as one blank.
void FitLabel(QLabel* label);

}  // namespace platform

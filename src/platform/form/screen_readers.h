#pragma once
// What a screen reader finds in a form. Nothing on the screen changes.
//
// The form pairs each edit field with the labels that tell what it holds, as dynamic
// properties of the field:
//   captionLabel  the label that captions the field, usually the one left of it on its row
//   unitLabel     the label beside the field that gives its unit, where there is one
// and the field is named "caption (unit)", or by the caption alone:
//   Edit1 -> "圆截面外径D (mm)"     Edit6 -> "安全系数"     Edit15 -> "许用拉压力 (kgf)"
// A button is named by its caption, without the blanks that space its characters out for the
// eye: "清  空" -> "清空". A label, the verdict among them, is read as its text. The form's
// window is read as a window with its caption as its name; Qt would call a window that is a
// plain QWidget a client area, which screen readers do not announce as a window.
//
// Where Qt's own accessible interfaces say what is not so, the application's widgets get their
// own:
//   - an edit field disabled when it is built (Edit4, Edit7) is neither focusable nor editable,
//     only readable (Qt reports every line edit editable, and focusable by its focus policy);
//   - a tab strip's selected tab is SELECTED (Qt marks it focused only);
//   - a tool-tip window, the hint window among them, reads as a tool tip named by its text (Qt
//     would read a plain label).

#include <QString>

class QWidget;

namespace platform {

// Installs the interfaces above. Qt asks the factory installed last first, and caches what it
// gets for good, for a field already while it is built: the application object installs them
// right after Qt's own, before any window exists. Installing again changes nothing.
void InstallScreenReaderInterfaces();

void PrepareForScreenReaders(QWidget* form);

// The caption as it is spoken: blanks between two Chinese characters dropped.
//   "清  空" -> "清空"     "圆截面外径D" -> "圆截面外径D"     "N m" -> "N m"
QString SpokenCaption(const QString& caption);

}  // namespace platform

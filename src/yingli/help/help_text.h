#pragma once
// The program's help text: help.html (a resource of the program) with the form's own names and
// default texts filled in, so that the help says what the window says, and the figure of the
// cross-section drawn where the text places it.

#include <initializer_list>

#include <QString>

class QTextDocument;
class QWidget;

namespace help {

// The anchor of the sizing's section, where the help opens from the sizing window; each page's
// is in its row of the table of pages (yingli/check_run.h).
inline constexpr const char* kSizingSection = "sizing";

// The help as HTML. `forms` are the windows as their Designer forms build them (form1.ui,
// sizing.ui), before the user has typed anything; every {{Name}} of help.html becomes,
// HTML-escaped, what the first form that has that object name shows under it: a field's default
// text, a label's or a button's caption, a page's tab title, the window's caption. {{mark}}
// becomes the decimal mark. A name no form has stays as it is.
//   "{{Label16}}（{{Label23}}，{{Edit1}}）"  -> "圆截面外径D（mm，82）"
//   "{{Button2}}"                         -> "清&nbsp;&nbsp;空"
//   "1{{mark}}5", mark ','                -> "1,5"
QString HelpHtml(std::initializer_list<const QWidget*> forms, char decimalMark);

// Sets the document to the HTML and draws the figure in place of its mark.
void LoadHelp(QTextDocument* document, const QString& html);

}  // namespace help

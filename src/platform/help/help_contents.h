#pragma once
// The program's built-in help, in Simplified Chinese: each page's inputs with units and
// defaults, the formulas in the order the checks compute them, the verdict rule, the number
// format, every error message with what to do, and the keys. Short enough to read in two
// minutes.

#include <QString>

namespace platform {

// The help as HTML for a QTextDocument. The paragraph that holds only kHelpFigureMark is where
// the figure of the hollow cross-section goes (help_window.cpp draws it).
QString HelpContentsHtml();

inline constexpr const char* kHelpFigureMark = "[FIGURE]";

}  // namespace platform

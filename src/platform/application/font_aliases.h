#pragma once
// The faces the form names ("MS Sans Serif", "宋体", "楷体_GB2312", "隶书") are Windows faces.
// fonts/yingli-fonts.conf maps each to the nearest face from Debian's packages; it is compiled
// into the binary and loaded into fontconfig here, so build/yingli needs no installation and
// the layout does not depend on the session's language.

#include <QByteArray>

namespace platform {

// The alias file, as compiled into the binary.
QByteArray FontAliasesFile();

// Initialises fontconfig and adds the file's aliases to its configuration, which Qt's font
// database then uses. Touches no Qt object, so it may run on a helper thread while the
// application object starts; it must be done before any font is used. Returns false when
// fontconfig refused the file: the window then runs with fontconfig's own choices (and scales
// to them).
bool LoadFontAliases(const QByteArray& file);

}  // namespace platform

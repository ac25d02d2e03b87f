#pragma once
// The images compiled into the binary (icons, glyphs) are XPM files.

#include <QImage>
#include <QString>

namespace platform {

// Reads an XPM image with Qt's built-in reader alone. Qt's usual reading asks every image plugin
// whether it knows the format, which loads them all (and their libraries) at start-up.
QImage ReadXpm(const QString& path);

}  // namespace platform

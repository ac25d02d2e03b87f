#pragma once
// The images compiled into the binary (icons, glyphs) are XPM files.

#include <QImage>
#include <QString>

namespace platform {

// Reads an XPM image. Qt's usual reading asks every image plugin whether it knows the format,
// which loads them all (and their libraries) at start-up; with the format named and detection
// off, the built-in reader alone reads it.
QImage ReadXpm(const QString& path);

}  // namespace platform

#include "platform/form/images.h"

#include <vector>

#include <QByteArray>
#include <QFile>
#include <QList>

namespace platform {

namespace {

// The quoted strings of an XPM file's C array, in order, with their escapes resolved; comments
// are skipped.
QList<QByteArray> XpmStrings(const QByteArray& text) {
  QList<QByteArray> strings;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const qsizetype end = text.indexOf("*/", i + 2);
      if (end < 0) break;
      i = end + 1;
    } else if (text[i] == '"') {
      QByteArray string;
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        string.append(text[i]);
      }
      strings.append(string);
    }
  }
  return strings;
}

}  // namespace

// The array goes straight to QImage's XPM constructor: Qt's own reader, without the search of
// Qt's image plugins that reading a file by its name makes.
QImage ReadXpm(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QImage();
  const QList<QByteArray> strings = XpmStrings(file.readAll());
  if (strings.isEmpty()) return QImage();
  // Qt reads as many rows as the header promises, so a short array must not reach it.
  const QList<QByteArray> header = strings.first().simplified().split(' ');
  if (header.size() < 4) return QImage();
  bool heightOk = false;
  bool colorsOk = false;
  const qsizetype height = header[1].toLongLong(&heightOk);
  const qsizetype colors = header[2].toLongLong(&colorsOk);
  if (!heightOk || !colorsOk || height < 0 || colors < 0 || strings.size() < 1 + colors + height) {
    return QImage();
  }
  std::vector<const char*> lines;
  lines.reserve(static_cast<std::size_t>(strings.size()));
  for (const QByteArray& string : strings) lines.push_back(string.constData());
  return QImage(lines.data());
}

}  // namespace platform

#include "platform/images.h"

#include <array>
#include <limits>
#include <optional>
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

// The colour of an XPM colour line "<key> c <value>" whose key is one character and whose value is
// "None" or "#RRGGBB", as the indexed image's colour table holds it; nothing for any other line.
std::optional<QRgb> SimpleXpmColor(const QByteArray& line) {
  const QList<QByteArray> fields = line.simplified().split(' ');
  if (line.size() < 2 || line[1] != ' ' || fields.size() != 3 || fields[1] != "c") {
    return std::nullopt;
  }
  const QByteArray& value = fields[2];
  if (value.compare("None", Qt::CaseInsensitive) == 0) return QRgb(0);
  if (value.size() != 7 || value[0] != '#') return std::nullopt;
  bool ok = false;
  const uint rgb = value.mid(1).toUInt(&ok, 16);
  return ok ? std::optional<QRgb>(0xff000000u | rgb) : std::nullopt;
}

// The images drawn for this program: one character a pixel and at most 256 colours, each "None"
// or "#RRGGBB". Decoded here as Qt would decode them, an indexed image with the colours in the
// order they are listed; a null image for any other array, which Qt then reads.
QImage DecodeSimpleXpm(const QList<QByteArray>& strings, qsizetype width, qsizetype height,
                       qsizetype colors, qsizetype charsPerPixel) {
  if (charsPerPixel != 1 || colors < 1 || colors > 256 || width <= 0 || height <= 0 ||
      width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max()) {
    return QImage();
  }
  // Every row holds its pixels before any memory is taken for them.
  for (qsizetype y = 0; y < height; ++y) {
    if (strings[1 + colors + y].size() < width) return QImage();
  }
  QImage image(int(width), int(height), QImage::Format_Indexed8);
  if (image.isNull()) return QImage();
  image.setColorCount(int(colors));
  std::array<int, 256> indexOfKey;
  indexOfKey.fill(-1);
  for (qsizetype c = 0; c < colors; ++c) {
    const QByteArray& line = strings[1 + c];
    const std::optional<QRgb> color = SimpleXpmColor(line);
    if (!color) return QImage();
    image.setColor(int(c), *color);
    indexOfKey[uchar(line[0])] = int(c);
  }
  for (qsizetype y = 0; y < height; ++y) {
    const QByteArray& row = strings[1 + colors + y];
    uchar* pixels = image.scanLine(int(y));
    for (qsizetype x = 0; x < width; ++x) {
      const int index = indexOfKey[uchar(row[x])];
      if (index < 0) return QImage();
      pixels[x] = uchar(index);
    }
  }
  return image;
}

}  // namespace

// Reading the array directly spares the start-up a search of Qt's image plugins, which even with
// the format named and detection off looks through every plugin's description; decoding the
// simple arrays drawn for this program directly spares it Qt's general colour parsing.
QImage ReadXpm(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QImage();
  const QList<QByteArray> strings = XpmStrings(file.readAll());
  if (strings.isEmpty()) return QImage();
  // Qt reads as many rows as the header promises, so a short array must not reach it.
  const QList<QByteArray> header = strings.first().simplified().split(' ');
  if (header.size() < 4) return QImage();
  bool widthOk = false;
  bool heightOk = false;
  bool colorsOk = false;
  bool charsOk = false;
  const qsizetype width = header[0].toLongLong(&widthOk);
  const qsizetype height = header[1].toLongLong(&heightOk);
  const qsizetype colors = header[2].toLongLong(&colorsOk);
  const qsizetype charsPerPixel = header[3].toLongLong(&charsOk);
  if (!heightOk || !colorsOk || height < 0 || colors < 0 || strings.size() < 1 + colors + height) {
    return QImage();
  }
  if (widthOk && charsOk) {
    QImage simple = DecodeSimpleXpm(strings, width, height, colors, charsPerPixel);
    if (!simple.isNull()) return simple;
  }
  std::vector<const char*> lines;
  lines.reserve(strings.size());
  for (const QByteArray& string : strings) lines.push_back(string.constData());
  return QImage(lines.data());
}

}  // namespace platform

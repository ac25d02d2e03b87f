#include "platform/images.h"

#include <QImageReader>

namespace platform {

QImage ReadXpm(const QString& path) {
  QImageReader reader(path, "XPM");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace platform

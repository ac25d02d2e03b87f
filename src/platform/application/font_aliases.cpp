#include "platform/application/font_aliases.h"

#include <fontconfig/fontconfig.h>

#include <QFile>

static void InitPlatformResources() {
  Q_INIT_RESOURCE(platform);
}

namespace platform {

QByteArray FontAliasesFile() {
  InitPlatformResources();
  QFile file(QStringLiteral(":/fonts/yingli-fonts.conf"));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool LoadFontAliases(const QByteArray& file) {
  // Qt's font database reuses fontconfig's current configuration (FcInit does nothing once it
  // has run), so rules added to it now are the ones every later font match sees.
  if (file.isEmpty() || !FcInit()) return false;
  return FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                        reinterpret_cast<const FcChar8*>(file.constData()),
                                        FcTrue) == FcTrue;
}

}  // namespace platform

#include "platform/font_aliases.h"

#include <fontconfig/fontconfig.h>

#include <QByteArray>
#include <QFile>

static void InitPlatformResources() {
  Q_INIT_RESOURCE(platform);
}

namespace platform {

bool LoadFontAliases() {
  InitPlatformResources();
  QFile file(QStringLiteral(":/fonts/yingli-fonts.conf"));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray xml = file.readAll();
  // Qt's font database reuses fontconfig's current configuration (FcInit does nothing once it
  // has run), so rules added to it now are the ones every later font match sees.
  if (!FcInit()) return false;
  return FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                        reinterpret_cast<const FcChar8*>(xml.constData()),
                                        FcTrue) == FcTrue;
}

}  // namespace platform

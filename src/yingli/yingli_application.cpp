/*
 * Sets the program's identity, icon and help when the application object is made, and supplies the
 * icons and the resource registration as free functions.
 */
#include "yingli/yingli_application.h"

#include <QGuiApplication>
#include <QPixmap>

#include "yingli/help/help_window.h"
// The icons, compiled in as the XPM arrays that icons/draw_icons.py writes.
#include "yingli/icons/form1.xpm"
#include "yingli/icons/mainicon.xpm"

void SetProgramIdentity() {
  QCoreApplication::setApplicationName(QStringLiteral("yingli"));
  QCoreApplication::setApplicationVersion(QStringLiteral(YINGLI_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral(YINGLI_APP_ID));
}

YingliApplication::YingliApplication(int& argc, char** argv) : platform::Application(argc, argv) {
  SetProgramIdentity();
  setWindowIcon(ApplicationIcon());
  help::InstallHelp();
}

void InitYingliResources() {
  // The static's initializer runs once, so repeated calls register nothing twice.
  [[maybe_unused]] static const bool registered = [] {
    Q_INIT_RESOURCE(yingli);
    return true;
  }();
}

QIcon WindowIcon() {
  // A QPixmap needs a running QGuiApplication, so call this only after the application object
  // exists.
  return QIcon(QPixmap::fromImage(QImage(form1_xpm)));
}

QIcon ApplicationIcon() {
  return QIcon(QPixmap::fromImage(QImage(mainicon_xpm)));
}

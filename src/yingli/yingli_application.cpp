#include "yingli/yingli_application.h"

#include <QGuiApplication>
#include <QPixmap>

#include "platform/form/images.h"
#include "yingli/help/help_window.h"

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
  [[maybe_unused]] static const bool registered = [] {
    Q_INIT_RESOURCE(yingli);
    return true;
  }();
}

QIcon ApplicationIcon() {
  InitYingliResources();
  return QIcon(QPixmap::fromImage(platform::ReadXpm(QStringLiteral(":/MAINICON"))));
}

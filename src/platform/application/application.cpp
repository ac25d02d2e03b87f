#include "platform/application/application.h"

#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "numeric/environment.h"
#include "platform/application/decimal_mark.h"
#include "platform/application/default_font.h"
#include "platform/application/font_aliases.h"
#include "platform/form/screen_readers.h"

namespace platform {

std::string ApplicationTitle(std::string_view executablePath) {
  constexpr size_t kMaxTitle = 255;
  std::string_view name = executablePath.substr(executablePath.find_last_of('/') + 1);
  name = name.substr(0, name.find('.'));
  if (name.size() > kMaxTitle) {
    size_t cut = kMaxTitle;
    // Never cut a UTF-8 character in two.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name = name.substr(0, cut);
  }
  std::string title(name);
  for (size_t i = 1; i < title.size(); ++i) {
    if (title[i] >= 'A' && title[i] <= 'Z') title[i] = static_cast<char>(title[i] - 'A' + 'a');
  }
  return title;
}

namespace detail {

BeforeToolkit::BeforeToolkit(const char* program) : aliases_(FontAliasesFile()) {
  numeric::InitArithmeticEnvironment();
  // fontconfig reads the system's font configuration while the toolkit connects to the
  // display; nothing uses a font before the application object is built.
  loading_ = std::async(std::launch::async, [this] { return LoadFontAliases(aliases_); });
  platformFailure_.emplace(program);
}

BeforeToolkit::~BeforeToolkit() {
  if (loading_.valid()) loading_.wait();
}

void BeforeToolkit::WaitForFontAliases() {
  loading_.wait();
}

}  // namespace detail

// Qt's own texts (a field's edit menu, the message box's button) in the user's language, from
// Debian's qt6-translations-l10n where it is installed; without it they stay English.
void Application::LoadQtTranslations() {
  auto* translator = new QTranslator(this);
  if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    installTranslator(translator);
  } else {
    delete translator;
  }
}

Application::Application(int& argc, char** argv)
    : BeforeToolkit(argc > 0 ? argv[0] : "yingli"),
      QApplication(argc, argv),
      title_(QString::fromStdString(ApplicationTitle(applicationFilePath().toStdString()))) {
  platformFailure_.reset();
  WaitForFontAliases();
  ReadDecimalMark();
  InstallScreenReaderInterfaces();
  LoadQtTranslations();
  setFont(DefaultFont());
}

Application* Application::instance() {
  return dynamic_cast<Application*>(QCoreApplication::instance());
}

bool Application::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadDecimalMark();
  return QApplication::event(event);
}

}  // namespace platform

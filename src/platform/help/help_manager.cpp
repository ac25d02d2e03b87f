/*
 * Finds the help for a control and routes it through the registered viewers to the help engine.
 * ShowHelp climbs from the control to the first one with a usable keyword or context number.
 * HelpManager offers a keyword to its viewers in order of registration, while a context number
 * goes straight to the first. EngineHelpViewer turns either into a HelpRequest for its engine.
 */
#include "platform/help/help_manager.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include "platform/application/error_display.h"
#include "platform/help/help_window.h"

namespace platform {

namespace {

// A string argument of a help macro: in double quotes, with quotes and backslashes escaped.
QString MacroString(const QString& text) {
  QString quoted = text;
  quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  quoted.replace(QLatin1Char('"'), QLatin1String("\\\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

EngineHelpViewer* applicationViewer = nullptr;

// The help file of the control's window, or else the application's.
QString HelpFileFor(const QWidget* control) {
  const QString file = control->window()->property("helpFile").toString();
  return file.isEmpty() ? qApp->property("helpFile").toString() : file;
}

}  // namespace

EngineHelpViewer::EngineHelpViewer() : engine_(std::make_unique<BuiltInHelpEngine>()) {}

QString KeywordHelpMacro(const QString& keyword, const QString& file) {
  const QString key = MacroString(keyword);
  // Both arguments go in at once, so a %2 inside the keyword stays as text and is not replaced by
  // the file.
  return QStringLiteral("IfThenElse(TestALink(%1),ALink(%1),JumpKeyword(%2,%1))")
      .arg(key, MacroString(file));
}

void EngineHelpViewer::showKeyword(const QString& keyword, const QString& file) {
  send({file, kHelpCommand, KeywordHelpMacro(keyword, file), keyword});
}

void EngineHelpViewer::showContext(int context, const QString& file) {
  send({file, kHelpContext, QString::number(context), QString()});
}

// Only a repeated macro is held back. A context request is sent each time, and after one even the
// same macro goes out again.
void EngineHelpViewer::send(const HelpRequest& request) {
  // An open engine window shows the last macro already.
  if (request.command == kHelpCommand && engine_->isWindowOpen() && sent_ > 0 &&
      last_.command == kHelpCommand && last_.data == request.data) {
    engine_->bringToFront();
    return;
  }
  last_ = request;
  ++sent_;
  engine_->send(request);
}

HelpSystemError::HelpSystemError(QString keyword)
    : message_(QStringLiteral("No help found for %1").arg(keyword).toUtf8()) {}

// The manager is never deleted, so the raw applicationViewer stays valid once viewers_ owns the
// viewer. The pointer is null until the first call here, which is why ApplicationHelpViewer calls
// this first.
HelpManager& HelpManager::instance() {
  static HelpManager* manager = [] {
    auto* created = new HelpManager;
    auto viewer = std::make_unique<EngineHelpViewer>();
    applicationViewer = viewer.get();
    created->registerViewer(std::move(viewer));
    return created;
  }();
  return *manager;
}

void HelpManager::registerViewer(std::unique_ptr<HelpViewer> viewer) {
  viewers_.push_back(std::move(viewer));
}

void HelpManager::showKeyword(const QString& keyword, const QString& file) {
  for (const auto& viewer : viewers_) {
    if (viewer->understandsKeyword(keyword, file)) {
      viewer->showKeyword(keyword, file);
      return;
    }
  }
  throw HelpSystemError(keyword);
}

void HelpManager::showContext(int context, const QString& file) {
  if (!viewers_.empty()) viewers_.front()->showContext(context, file);
}

EngineHelpViewer& ApplicationHelpViewer() {
  HelpManager::instance();
  return *applicationViewer;
}

bool ShowHelp(QWidget* control) {
  for (QWidget* w = control; w; w = w->parentWidget()) {
    // A control marked htKeyword with an empty keyword is passed over even if it has a context
    // number, and the walk goes on to its parent.
    const bool keywordType = w->property("helpType").toString() == QLatin1String("htKeyword");
    const QString keyword = w->property("helpKeyword").toString();
    const int context = w->property("helpContext").toInt();
    if (keywordType && !keyword.isEmpty()) {
      // showKeyword throws when no viewer takes the keyword, so it runs under RunHandler.
      RunHandler([&] { HelpManager::instance().showKeyword(keyword, HelpFileFor(w)); });
      return true;
    }
    if (!keywordType && context != 0) {
      HelpManager::instance().showContext(context, HelpFileFor(w));
      return true;
    }
  }
  return false;
}

}  // namespace platform

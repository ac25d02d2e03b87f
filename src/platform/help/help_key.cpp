/*
 * Turns the help key on a control into one request to the help engine. ShowHelp finds the nearest
 * control with keyword help, the viewer wraps its keyword and help file in a macro, and send
 * passes that on unless the open window shows it already. One viewer, never deleted, remembers the
 * last request.
 */
#include "platform/help/help_key.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include "platform/form/form_model.h"
#include "platform/form/form_properties.h"

namespace platform {

namespace {

// A string argument of a help macro: in double quotes, with quotes and backslashes escaped.
QString MacroString(const QString& text) {
  // Backslashes go first: done second, they would also double the ones added before quotes, and
  // a"b would become a\\"b, which ends the string early.
  QString quoted = text;
  quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  quoted.replace(QLatin1Char('"'), QLatin1String("\\\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The help file of the control's window, or else the application's.
QString HelpFileFor(const QWidget* control) {
  const QString file = control->window()->property(kHelpFileProperty).toString();
  return file.isEmpty() ? qApp->property(kHelpFileProperty).toString() : file;
}

bool HasHelp(const QWidget* control) {
  return control->property(kHelpTypeProperty).toString() == QLatin1String("htKeyword") &&
         !control->property(kHelpKeywordProperty).toString().isEmpty();
}

}  // namespace

QString KeywordHelpMacro(const QString& keyword, const QString& file) {
  const QString key = MacroString(keyword);
  return QStringLiteral("IfThenElse(TestALink(%1),ALink(%1),JumpKeyword(%2,%1))")
      .arg(key, MacroString(file));
}

void HelpViewer::showKeyword(const QString& keyword, const QString& file) {
  send({file, kHelpCommand, KeywordHelpMacro(keyword, file), keyword});
}

// The macro text holds both keyword and file, so comparing data alone is enough. Without an engine
// the request is still recorded and counted.
void HelpViewer::send(const HelpRequest& request) {
  // An open engine window shows the last macro already.
  if (engine_ && engine_->isWindowOpen() && sent_ > 0 && last_.data == request.data) {
    engine_->bringToFront();
    return;
  }
  last_ = request;
  ++sent_;
  if (engine_) engine_->send(request);
}

HelpViewer& ApplicationHelpViewer() {
  static auto* viewer = new HelpViewer;
  return *viewer;
}

bool ShowHelp(QWidget* control) {
  const QWidget* withHelp = NearestUp(control, HasHelp);
  if (!withHelp) return false;
  ApplicationHelpViewer().showKeyword(withHelp->property(kHelpKeywordProperty).toString(),
                                      HelpFileFor(withHelp));
  return true;
}

}  // namespace platform

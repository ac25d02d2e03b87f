#include "yingli/help/help_text.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextDocument>

#include "yingli/cross_section_figure.h"
#include "yingli/yingli_application.h"

namespace help {

namespace {

constexpr const char* kFigureMark = "[FIGURE]";

// What the form shows under the name, or a null string when it shows nothing by that name.
QString Shown(const QWidget& form, const QString& name) {
  if (name == form.objectName()) return form.windowTitle();
  QWidget* widget = form.findChild<QWidget*>(name);
  if (const auto* field = qobject_cast<const QLineEdit*>(widget)) return field->text();
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (widget && widget->parentWidget()) {
    // A page sits in the tab widget's stack; its title is the tab's.
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
      if (const auto* pages = qobject_cast<const QTabWidget*>(up)) {
        const int index = pages->indexOf(widget);
        if (index >= 0) return pages->tabText(index);
      }
    }
  }
  return {};
}

// Escaped for HTML, its runs of blanks kept ("清  空" has two).
QString AsHtml(const QString& text) {
  return text.toHtmlEscaped().replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
}

}  // namespace

QString HelpHtml(std::initializer_list<const QWidget*> forms, char decimalMark) {
  InitYingliResources();
  QFile file(QStringLiteral(":/help/help.html"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QString text = QString::fromUtf8(file.readAll());
  static const QRegularExpression kName(QStringLiteral("\\{\\{(\\w+)\\}\\}"));
  QString html;
  qsizetype done = 0;
  for (const QRegularExpressionMatch& match : kName.globalMatch(text)) {
    const QString name = match.captured(1);
    QString shown;
    if (name == QLatin1String("mark")) shown = QString(QLatin1Char(decimalMark));
    for (const QWidget* form : forms) {
      if (shown.isNull()) shown = Shown(*form, name);
    }
    html += QStringView(text).mid(done, match.capturedStart() - done);
    html += shown.isNull() ? match.captured() : AsHtml(shown);
    done = match.capturedEnd();
  }
  html += QStringView(text).mid(done);
  return html;
}

void LoadHelp(QTextDocument* document, const QString& html) {
  document->setHtml(html);
  yingli::PlaceCrossSection(document, QString::fromLatin1(kFigureMark));
}

}  // namespace help

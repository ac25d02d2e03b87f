/*
 * Connects a window's save and print actions to the report functions: AddReportActions only sets
 * off the callbacks it is given, and such a callback can then run one of the two dialog functions.
 * Those choose the path or the printer and leave making the report to the function passed in.
 * Cancelling either dialog ends the call without writing or painting.
 */
#include "yingli/report_dialogs.h"

#include <utility>

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/application/error_display.h"
#include "yingli/report.h"

namespace yingli {

ReportActions AddReportActions(QWidget* window, std::function<void()> save,
                               std::function<void()> print) {
  auto* saveAction = new QAction(QStringLiteral("保存计算书（PDF）…"), window);
  saveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  QObject::connect(saveAction, &QAction::triggered, window, std::move(save));
  auto* printAction = new QAction(QStringLiteral("打印计算书…"), window);
  printAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  QObject::connect(printAction, &QAction::triggered, window, std::move(print));
  // A shortcut works only while its action belongs to a widget; being the window's child is not
  // enough for that.
  window->addAction(saveAction);
  window->addAction(printAction);
  return {saveAction, printAction};
}

void SaveReportThroughDialog(QWidget* parent, const QString& fileName,
                             const std::function<QString(const QString& path)>& write) {
  QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("保存计算书"),
                                              ReportFolder() + QLatin1Char('/') + fileName,
                                              QStringLiteral("PDF 文件 (*.pdf)"));
  if (path.isEmpty()) return;
  if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
  const QString problem = write(path);
  if (!problem.isEmpty()) QMessageBox::critical(parent, platform::ErrorBoxCaption(), problem);
}

void PrintReportThroughDialog(QWidget* parent, const QString& documentName,
                              const std::function<void(QPagedPaintDevice& device)>& paint) {
  QPrinter printer(QPrinter::HighResolution);
  // Set before the dialog opens, so that it starts from the report's A4 page.
  SetReportPageLayout(printer);
  printer.setDocName(documentName);
  QPrintDialog dialog(&printer, parent);
  // Painting waits for acceptance, since the dialog puts the chosen printer and its settings into
  // this same object.
  if (dialog.exec() != QDialog::Accepted) return;
  paint(printer);
}

}  // namespace yingli

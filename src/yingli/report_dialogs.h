#pragma once
// What a window does with a report: its two actions with their keys, the save dialog and the
// print dialog. The main window's pages and the sizing window share them; each hands in how to
// make its own report.

#include <functional>

#include <QString>

class QAction;
class QPagedPaintDevice;
class QWidget;

namespace yingli {

struct ReportActions {
  QAction* save;   // 保存计算书（PDF）…, Ctrl+S
  QAction* print;  // 打印计算书…, Ctrl+P
};

// Adds the two actions to the window, which owns them; they call the functions when triggered.
ReportActions AddReportActions(QWidget* window, std::function<void()> save,
                               std::function<void()> print);

// Asks where to save, proposing the file name in ReportFolder(), adds ".pdf" where the name has
// none, and writes the file; a failure to write shows in an error box over the parent.
// `write` writes the PDF to a path and returns an empty string, or why it could not.
void SaveReportThroughDialog(QWidget* parent, const QString& fileName,
                             const std::function<QString(const QString& path)>& write);

// Asks for a printer, on A4 with the report's margins, and paints the report on it.
void PrintReportThroughDialog(QWidget* parent, const QString& documentName,
                              const std::function<void(QPagedPaintDevice& device)>& paint);

}  // namespace yingli

#pragma once
// The report (计算书) of one page's check: an A4 document with the given data, each formula
// as computed, with its values and its result, the conclusion, the assumptions, the figure of the
// cross-section and the lines to sign. Its texts are the run's, so the report says exactly what
// the window shows.

#include <string>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include "checks/shaft_sizing.h"
#include "yingli/check_run.h"

class QPagedPaintDevice;

namespace yingli {

// The date and time the report states: SOURCE_DATE_EPOCH (UTC) when set to a time from 1970 to
// the end of 9999, which the PDF's dates can hold, so that a rebuilt report is the same file;
// else now.
QDateTime ReportTime();

// The report as rich text (Qt's HTML subset), the figure as the object character.
QString ReportHtml(const CheckRun& run, const QDateTime& when);

// A4 upright with the report's margins, for the PDF writer and the printer alike.
void SetReportPageLayout(QPagedPaintDevice& device);

// Lays the report out on the device's pages (a PDF writer or a printer) and paints it.
void PaintReport(const CheckRun& run, const QDateTime& when, QPagedPaintDevice& device);

// The PDF file's bytes: the same run and time give the same bytes.
QByteArray ReportPdf(const CheckRun& run, const QDateTime& when);

// Writes ReportPdf to path in one step (nothing is left behind on failure); returns an empty
// string, or why it could not.
QString WriteReportPdf(const CheckRun& run, const QDateTime& when, const QString& path);

// For the command line: the same, under an application object on the offscreen platform that it
// makes when there is none.
std::string WriteReportFile(const CheckRun& run, const std::string& path);

// The report of a sizing (截面设计计算书): the given data, each smallest diameter with the page's
// check of it and of the text one unit lower, the series' size with its check and the size
// below's, the allowable load, the conclusion. As the page's report, for the sizing window's
// Ctrl+S and Ctrl+P and for `yingli size --report`.
QString SizingReportHtml(const checks::SizingInputs& inputs, const checks::SizingResult& result,
                         const QDateTime& when);
void PaintSizingReport(const checks::SizingInputs& inputs, const checks::SizingResult& result,
                       const QDateTime& when, QPagedPaintDevice& device);
QString WriteSizingReportPdf(const checks::SizingInputs& inputs, const checks::SizingResult& result,
                             const QDateTime& when, const QString& path);
// For the command line: the sizing's report, under an offscreen application as WriteReportFile.
std::string WriteSizingReportFile(const checks::SizingInputs& inputs,
                                  const checks::SizingResult& result, const std::string& path);

// Where the save dialog opens: the documents folder, or home where there is none, as the dialog
// would otherwise open in the folder the program was started from.
QString ReportFolder();

// 扭转截面设计-2026-12-18.pdf, 拉压截面设计-2026-12-18.pdf
QString DefaultSizingReportFileName(checks::Load load, const QDate& date);

// The file name the save dialog proposes: the page and the date, e.g. 扭转校核-2026-12-17.pdf.
QString DefaultReportFileName(Page page, const QDate& date);

}  // namespace yingli

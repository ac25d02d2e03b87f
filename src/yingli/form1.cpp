/*
 * Runs the main window: it connects the buttons, menu actions and shortcut to the torsion and
 * axial checks, the report and the sizing window. A check button hands the form itself to a check,
 * and the field and verdict methods at the end tie that interface to the widgets. Saving or
 * printing a report first presses the shown page's check button, then runs the check again into a
 * CheckRun, which goes to the report code only if it succeeded. Pages, tab sheets and buttons are
 * matched by object name through the PageInfo table, so the form and that table must agree.
 */
#include "form1.h"

#include <iterator>

#include <QAction>
#include <QLineEdit>
#include <QPalette>

#include "checks/checks.h"
#include "numeric/decimal_mark.h"
#include "platform/application/error_display.h"
#include "platform/form/elided_numbers.h"
#include "platform/form/fields.h"
#include "platform/form/form_behaviour.h"
#include "platform/form/form_loader.h"
#include "platform/form/glyph_button.h"
#include "platform/form/label_fitting.h"
#include "yingli/report.h"
#include "yingli/report_dialogs.h"
#include "yingli/sizing_window.h"
#include "yingli/yingli_application.h"

namespace {

// The verdict's font colours.
constexpr QRgb clGreen = qRgb(0, 128, 0);
constexpr QRgb clRed = qRgb(255, 0, 0);
// The verdict label's background after clearing; the label is transparent, so it never shows.
constexpr QRgb clSkyBlue = qRgb(166, 202, 240);

// Works on a copy of the widget's palette, so its other roles stay as they are. The Disabled group
// is left alone: a disabled widget keeps its own colour.
void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Active, role, color);
  palette.setColor(QPalette::Inactive, role, color);
  widget->setPalette(palette);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setWindowIcon(WindowIcon());
  // Creates the widgets that the ui pointers refer to, so it has to come before everything below
  // that uses them.
  ui.setupUi(this);
  platform::LoadForm(this);
  platform::InstallFormBehaviour(this);
  for (QLineEdit* result : {ui.Edit4, ui.Edit7, ui.Edit13, ui.Edit14, ui.Edit15}) {
    platform::ElideClippedNumbers(result);
  }
  connect(ui.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(ui.Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  platform::ConnectGlyphButton(ui.BitBtn1, this, &TForm1::BitBtn1Click);
  connect(ui.Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(ui.Button4, &QPushButton::clicked, this, &TForm1::Button4Click);

  const yingli::ReportActions report = yingli::AddReportActions(
      this, [this] { SaveReport(); }, [this] { PrintReport(); });
  auto* sizing = new QAction(QStringLiteral("截面设计…"), this);
  sizing->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
  connect(sizing, &QAction::triggered, this, &TForm1::OpenSizing);
  // A shortcut works only once its action belongs to a widget; on the form itself, Ctrl+J does not
  // depend on which page is shown.
  addAction(sizing);
  // The pages' empty area (and their labels, which pass the request on) offer the same.
  for (QWidget* page : {ui.TabSheet1, ui.TabSheet2}) {
    page->setContextMenuPolicy(Qt::ActionsContextMenu);
    page->addAction(report.save);
    page->addAction(report.print);
    page->addAction(sizing);
  }
}

// Defaulted here, where sizing_window.h is included, so that destroying sizing_ sees the complete
// SizingWindow.
TForm1::~TForm1() = default;

// The sizing window is made at the first request and kept for later ones, but it is prefilled anew
// each time.
void TForm1::OpenSizing() {
  if (!sizing_) sizing_ = std::make_unique<SizingWindow>(*this);
  sizing_->Prefill();
  // Clears only the minimized bit, so a window that was maximized before comes back maximized.
  sizing_->setWindowState(sizing_->windowState() & ~Qt::WindowMinimized);
  sizing_->show();
  sizing_->raise();
  sizing_->activateWindow();
}

void TForm1::Button1Click() {
  platform::RunHandler([this] { checks::TorsionCheck(*this); });
}

// Empties the torsion page: its seven fields, the disabled result fields too, and the verdict.
// The verdict keeps its font colour; the next verdict sets it anew.
void TForm1::Button2Click() {
  for (QLineEdit* edit : {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6, ui.Edit7}) {
    platform::SetFieldText(edit, QString());
  }
  SetPaletteColor(ui.Label15, QPalette::Window, QColor(clSkyBlue));
  ClearVerdict();
}

// A close-kind button closes the window instead (see ConnectGlyphButton), so this never runs.
void TForm1::BitBtn1Click() {}

void TForm1::Button3Click() {
  platform::RunHandler([this] { checks::AxialCheck(*this); });
}

void TForm1::Button4Click() {
  close();
}

// The current tab's object name is the key into the page table. A tab sheet added or renamed in
// the form needs the same name there, since the result is dereferenced.
const yingli::PageInfo& TForm1::ShownPage() const {
  const yingli::PageInfo* info =
      yingli::PageOnTab(ui.PageControl1->currentWidget()->objectName().toStdString());
  // form1.ui and the table of pages name the same tab sheets.
  Q_ASSERT(info);
  return *info;
}

namespace {

// A string_view need not end in a null, so its length is passed along.
QString ObjectName(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

void TForm1::ShowPage(const yingli::PageInfo& info) {
  ui.PageControl1->setCurrentWidget(findChild<QWidget*>(ObjectName(info.tabSheet)));
}

// click() runs the connected slot before it returns, so the check has finished by the next
// statement.
void TForm1::PressCheckButton(const yingli::PageInfo& info) {
  findChild<QPushButton*>(ObjectName(info.button))->click();
}

std::optional<yingli::CheckRun> TForm1::RunShownPage() {
  const yingli::PageInfo& info = ShownPage();
  // The button's own press: its error box, and whatever else a press does to the window.
  PressCheckButton(info);
  // The same check once more on the same texts, for the report: it ends as the press ended.
  yingli::CheckRun run;
  // run.inputs goes by the same index as info.inputs: text i belongs to the field named by entry
  // i.
  for (std::size_t i = 0; i < info.inputs.size(); ++i)
    run.inputs[i] = FieldText(info.inputs[i].field);
  yingli::RunCheck(info.page, DecimalMark(), run);
  // The press has already reported the failure, so callers simply stop on an empty result.
  if (run.failed) return std::nullopt;
  return run;
}

void TForm1::SaveReport() {
  const std::optional<yingli::CheckRun> run = RunShownPage();
  if (!run) return;
  // Taken once, so the date in the file name and the time in the report agree even if the dialog
  // stays open past midnight.
  const QDateTime when = yingli::ReportTime();
  yingli::SaveReportThroughDialog(
      this, yingli::DefaultReportFileName(run->page, when.date()),
      [&](const QString& path) { return yingli::WriteReportPdf(*run, when, path); });
}

void TForm1::PrintReport() {
  const std::optional<yingli::CheckRun> run = RunShownPage();
  if (!run) return;
  const QDateTime when = yingli::ReportTime();
  yingli::PrintReportThroughDialog(
      this, yingli::DefaultReportFileName(run->page, when.date()),
      [&](QPagedPaintDevice& device) { yingli::PaintReport(*run, when, device); });
}

// The field's enumerator value indexes the table: value 0 gives Edit1, value 7 gives Edit8. The
// assertion compares only the counts, so reordering checks::Field means reordering this table too.
QLineEdit* TForm1::Edit(checks::Field field) const {
  static constexpr QLineEdit* Ui::TForm1::*kEdits[] = {
      &Ui::TForm1::Edit1,  &Ui::TForm1::Edit2,  &Ui::TForm1::Edit3,  &Ui::TForm1::Edit4,
      &Ui::TForm1::Edit5,  &Ui::TForm1::Edit6,  &Ui::TForm1::Edit7,  &Ui::TForm1::Edit8,
      &Ui::TForm1::Edit9,  &Ui::TForm1::Edit10, &Ui::TForm1::Edit11, &Ui::TForm1::Edit12,
      &Ui::TForm1::Edit13, &Ui::TForm1::Edit14, &Ui::TForm1::Edit15};
  static_assert(std::size(kEdits) == checks::kFieldCount);
  return ui.*kEdits[static_cast<std::size_t>(field)];
}

std::string TForm1::FieldText(checks::Field field) const {
  return Edit(field)->text().toStdString();
}

void TForm1::SetFieldText(checks::Field field, std::string_view text) {
  platform::SetFieldText(Edit(field),
                         QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TForm1::ReportVerdict(checks::Verdict verdict) {
  const bool safe = verdict == checks::Verdict::kSafe;
  SetPaletteColor(ui.Label15, QPalette::WindowText, QColor(safe ? clGreen : clRed));
  SetVerdictCaption(safe ? QStringLiteral("设计参数安全") : QStringLiteral("设计参数不安全"));
}

void TForm1::ClearVerdict() {
  SetVerdictCaption(QString());
}

char TForm1::DecimalMark() const {
  return numeric::DecimalMark();
}

// Both setting and clearing the verdict come through here, so the label is fitted again after each
// change of its text.
void TForm1::SetVerdictCaption(const QString& caption) {
  ui.Label15->setText(caption);
  platform::FitLabel(ui.Label15);
}

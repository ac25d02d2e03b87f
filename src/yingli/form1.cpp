#include "form1.h"

#include <iterator>

#include <QLineEdit>
#include <QPalette>

#include "checks/checks.h"
#include "platform/application/error_display.h"
#include "platform/form/elided_numbers.h"
#include "platform/form/fields.h"
#include "platform/form/form_behaviour.h"
#include "platform/form/form_loader.h"
#include "platform/form/glyph_button.h"
#include "platform/form/label_fitting.h"
#include "yingli/yingli_application.h"

namespace {

// The verdict's font colours.
constexpr QRgb clGreen = qRgb(0, 128, 0);
constexpr QRgb clRed = qRgb(255, 0, 0);
// The verdict label's background after clearing; the label is transparent, so it never shows.
constexpr QRgb clSkyBlue = qRgb(166, 202, 240);

void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Active, role, color);
  palette.setColor(QPalette::Inactive, role, color);
  widget->setPalette(palette);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setWindowIcon(WindowIcon());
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

void TForm1::SetFieldText(checks::Field field, const std::string& text) {
  platform::SetFieldText(Edit(field), QString::fromStdString(text));
}

void TForm1::ReportVerdict(checks::Verdict verdict) {
  const bool safe = verdict == checks::Verdict::kSafe;
  SetPaletteColor(ui.Label15, QPalette::WindowText, QColor(safe ? clGreen : clRed));
  SetVerdictCaption(safe ? QStringLiteral("设计参数安全") : QStringLiteral("设计参数不安全"));
}

void TForm1::ClearVerdict() {
  SetVerdictCaption(QString());
}

void TForm1::SetVerdictCaption(const QString& caption) {
  ui.Label15->setText(caption);
  platform::FitLabel(ui.Label15);
}

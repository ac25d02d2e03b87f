#include "form1.h"

#include <QLineEdit>
#include <QPalette>

#include "checks/checks.h"
#include "platform/error_display.h"
#include "platform/fields.h"
#include "platform/form_behaviour.h"
#include "platform/form_loader.h"
#include "platform/glyph_button.h"

static void InitFormResources() {
  Q_INIT_RESOURCE(yingli);
}

namespace {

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
  InitFormResources();
  ui.setupUi(this);
  platform::LoadForm(this);
  platform::InstallFormBehaviour(this);
  connect(ui.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(ui.Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  platform::ConnectGlyphButton(ui.BitBtn1, this, &TForm1::BitBtn1Click);
  connect(ui.Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(ui.Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
}

void TForm1::Button1Click() {
  platform::RunHandler([this] { checks::Button1Click(*this); });
}

// Empties the torsion page: its seven fields, the disabled result fields too, and the verdict.
// The verdict keeps its font colour; the next verdict sets it anew.
void TForm1::Button2Click() {
  for (QLineEdit* edit : {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6, ui.Edit7}) {
    platform::SetFieldText(edit, QString());
  }
  SetPaletteColor(ui.Label15, QPalette::Window, QColor(clSkyBlue));
  SetVerdictCaption(std::string());
}

// A close-kind button closes the window instead (see ConnectGlyphButton), so this never runs.
void TForm1::BitBtn1Click() {}

void TForm1::Button3Click() {
  platform::RunHandler([this] { checks::Button3Click(*this); });
}

void TForm1::Button4Click() {
  close();
}

QLineEdit* TForm1::Edit(checks::Field field) const {
  using checks::Field;
  switch (field) {
    case Field::Edit1:
      return ui.Edit1;
    case Field::Edit2:
      return ui.Edit2;
    case Field::Edit3:
      return ui.Edit3;
    case Field::Edit4:
      return ui.Edit4;
    case Field::Edit5:
      return ui.Edit5;
    case Field::Edit6:
      return ui.Edit6;
    case Field::Edit7:
      return ui.Edit7;
    case Field::Edit8:
      return ui.Edit8;
    case Field::Edit9:
      return ui.Edit9;
    case Field::Edit10:
      return ui.Edit10;
    case Field::Edit11:
      return ui.Edit11;
    case Field::Edit12:
      return ui.Edit12;
    case Field::Edit13:
      return ui.Edit13;
    case Field::Edit14:
      return ui.Edit14;
    case Field::Edit15:
      return ui.Edit15;
  }
  return nullptr;
}

std::string TForm1::FieldText(checks::Field field) const {
  return Edit(field)->text().toStdString();
}

void TForm1::SetFieldText(checks::Field field, const std::string& text) {
  platform::SetFieldText(Edit(field), QString::fromStdString(text));
}

void TForm1::SetVerdictColor(checks::Rgb color) {
  SetPaletteColor(ui.Label15, QPalette::WindowText, QColor(color.red, color.green, color.blue));
}

void TForm1::SetVerdictCaption(const std::string& caption) {
  ui.Label15->setText(QString::fromStdString(caption));
  platform::FitLabel(ui.Label15);
}

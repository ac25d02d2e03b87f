/*
 * Reads the window's fields into SizingInputs, sizes the shaft and shows the result as form rows
 * built anew each time. Size is the centre: Apply, SaveReport and PrintReport call it first and
 * stop when it fails, then work from sized_ and result_, which belong together and are of use only
 * while result_ is set. An edit, or a change of load, section or series, goes through
 * ClearResults, which empties result_ and the rows. The page's data come in through Prefill and go
 * back through Apply.
 */
#include "yingli/sizing_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "checks/size_series.h"
#include "numeric/arithmetic.h"
#include "numeric/format.h"
#include "numeric/parse.h"
#include "platform/application/error_display.h"
#include "yingli/form1.h"
#include "yingli/help/help_text.h"
#include "yingli/help/help_window.h"
#include "yingli/report.h"
#include "yingli/report_dialogs.h"
#include "yingli/sizing_rows.h"
#include "yingli/yingli_application.h"

namespace {

using checks::Section;

// The verdicts' colours, as the torsion page shows its verdict.
constexpr QRgb kHolds = qRgb(0, 128, 0);
constexpr QRgb kFails = qRgb(255, 0, 0);

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Utf8(const QLineEdit* edit) {
  return edit->text().toStdString();
}

// d / D of the page's texts, where it makes a shaft the sizing takes; else a solid shaft.
QString RatioText(const std::string& outer, const std::string& inner) {
  const char mark = numeric::DecimalMark();
  numeric::Extended D{};
  numeric::Extended d{};
  // The negated comparisons refuse a NaN as well. Outer 95 and inner 70 give 70 / 95, about 0.737;
  // outer 70 and inner 95 give \"0\".
  if (!numeric::TryParseNumberText(outer, mark, D) ||
      !numeric::TryParseNumberText(inner, mark, d) || !(D > 0) || d < 0 || !(d < D)) {
    return QStringLiteral("0");
  }
  return FromUtf8(numeric::FormatNumberText(d / D, mark));
}

}  // namespace

SizingWindow::SizingWindow(TForm1& form) : form_(form) {
  ui.setupUi(this);
  setWindowIcon(form.windowIcon());
  // Qt then leaves this window out when it decides whether the last one has closed, so it does not
  // keep the program running.
  setAttribute(Qt::WA_QuitOnClose, false);
  for (const checks::SizeSeries& series : checks::AllSizeSeries()) {
    // The caption is what the list shows; the name travels as item data, and Inputs() hands that
    // to the sizing.
    ui.Series->addItem(FromUtf8(std::string(series.caption)), FromUtf8(std::string(series.name)));
  }
  connect(ui.ButtonSize, &QPushButton::clicked, this, &SizingWindow::Size);
  connect(ui.ButtonApply, &QPushButton::clicked, this, &SizingWindow::Apply);
  connect(ui.ButtonClose, &QPushButton::clicked, this, &QWidget::close);
  // textEdited fires for typing only, not for setText, so Prefill has to clear the results itself.
  for (QLineEdit* edit : {ui.EditLoad, ui.EditYield, ui.EditFactor, ui.EditSection,
                          ui.EditShearModulus, ui.EditTwistAllow}) {
    // Results never stand beside inputs they were not sized for.
    connect(edit, &QLineEdit::textEdited, this, &SizingWindow::ClearResults);
  }
  connect(ui.LoadKind, &QComboBox::currentIndexChanged, this, &SizingWindow::ShowLoadKind);
  connect(ui.SectionKind, &QComboBox::currentIndexChanged, this, [this] {
    // Index 0 means the ratio here, in Prefill and in Inputs, so the order of the list's two kinds
    // must stay.
    const bool ratio = ui.SectionKind->currentIndex() == 0;
    ui.EditSection->setAccessibleName(ratio ? QStringLiteral("内外径之比 α")
                                            : QStringLiteral("固定内径 (mm)"));
    ClearResults();
  });
  connect(ui.Series, &QComboBox::currentIndexChanged, this, &SizingWindow::ClearResults);

  yingli::AddReportActions(
      this, [this] { SaveReport(); }, [this] { PrintReport(); });
  setContextMenuPolicy(Qt::ActionsContextMenu);
  // No signal has fired for the load kind selected at the start, so its labels and enabled fields
  // are set by hand.
  ShowLoadKind();
}

void SizingWindow::Prefill() {
  const yingli::PageInfo& info = form_.ShownPage();
  // The page's enum value serves as the list index. The signal, and with it ShowLoadKind, fires
  // only when the index really changes.
  ui.LoadKind->setCurrentIndex(static_cast<int>(info.page));
  // Fields are found by option name, so the same lines serve whichever page is shown.
  const auto text = [this, &info](std::string_view option) {
    return form_.FieldText(yingli::InputOf(info, option).field);
  };
  ui.EditLoad->setText(FromUtf8(text(info.loadOption)));
  ui.EditYield->setText(FromUtf8(text("sigma-s")));
  ui.EditFactor->setText(FromUtf8(text("n")));
  ui.SectionKind->setCurrentIndex(0);
  ui.EditSection->setText(RatioText(text("D"), text("d")));
  ClearResults();
}

const yingli::PageInfo& SizingWindow::SizedPage() const {
  // The index is not checked: the list must have an entry selected, since -1 would become a huge
  // index, and no more entries than there are pages.
  return yingli::Pages()[static_cast<std::size_t>(ui.LoadKind->currentIndex())];
}

void SizingWindow::ShowLoadKind() {
  const yingli::PageInfo& info = SizedPage();
  const yingli::InputInfo& load = yingli::InputOf(info, info.loadOption);
  const QString caption = FromUtf8(std::string(load.caption));
  const QString unit = QStringLiteral(" (") + FromUtf8(std::string(load.unit)) + QLatin1Char(')');
  ui.LabelLoad->setText(caption + QLatin1Char(' ') + FromUtf8(std::string(load.symbol)) + unit);
  ui.EditLoad->setAccessibleName(caption + unit);
  const std::initializer_list<QWidget*> stiffness = {ui.LabelShearModulus, ui.EditShearModulus,
                                                     ui.LabelTwistAllow, ui.EditTwistAllow,
                                                     ui.LabelStiffnessNote};
  // The fields are disabled but keep their texts, which are there again when a load with stiffness
  // is chosen.
  for (QWidget* widget : stiffness) {
    widget->setEnabled(yingli::HasSizingOption(info, "G"));
  }
  ClearResults();
}

checks::SizingInputs SizingWindow::Inputs() const {
  const yingli::PageInfo& info = SizedPage();
  checks::SizingInputs in;
  in.mark = numeric::DecimalMark();
  in.load = info.load;
  in.load_text = Utf8(ui.EditLoad);
  in.yield_text = Utf8(ui.EditYield);
  in.factor_text = Utf8(ui.EditFactor);
  in.section = ui.SectionKind->currentIndex() == 0 ? Section::kRatio : Section::kInnerDiameter;
  in.section_text = Utf8(ui.EditSection);
  // Disabled fields may still hold texts from another load; they are left out so that they cannot
  // ask for a stiffness check.
  if (yingli::HasSizingOption(info, "G")) {
    in.shear_modulus_text = Utf8(ui.EditShearModulus);
    in.twist_allow_text = Utf8(ui.EditTwistAllow);
  }
  in.series = ui.Series->currentData().toString().toStdString();
  return in;
}

void SizingWindow::ClearResults() {
  // Removing a form row also deletes its label and field, so a pointer obtained from Result() is
  // dead after this.
  result_.reset();
  while (ui.ResultsLayout->rowCount() > 0) ui.ResultsLayout->removeRow(0);
}

bool SizingWindow::Size() {
  ClearResults();
  const checks::SizingInputs in = Inputs();
  // If SizeShaft throws, the assignment never happens and result_ stays empty from the clearing
  // above; that is how failure is told.
  platform::RunHandler([&] { result_ = checks::SizeShaft(in); });
  if (!result_) return false;
  // Kept so that Apply and the reports use the very inputs the result was made from.
  sized_ = in;
  for (const yingli::SizingRow& row : yingli::SizingRows(in, *result_)) {
    const QString caption =
        FromUtf8(row.caption) + (row.unit.empty() ? QString() : " (" + FromUtf8(row.unit) + ")");
    auto* field = new QLineEdit(FromUtf8(row.text));
    field->setObjectName(QStringLiteral("Result_") + FromUtf8(row.name));
    field->setReadOnly(true);
    field->setAccessibleName(caption);
    // This asks whether the row has an outcome at all; a failed check enters too and is coloured
    // by the value inside.
    if (row.holds) {
      QPalette palette = field->palette();
      palette.setColor(QPalette::Text, QColor(*row.holds ? kHolds : kFails));
      field->setPalette(palette);
    }
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    ui.ResultsLayout->addRow(label, field);
  }
  return true;
}

QLineEdit* SizingWindow::Result(const QString& name) const {
  return findChild<QLineEdit*>(QStringLiteral("Result_") + name);
}

void SizingWindow::Apply() {
  if (!Size()) return;
  const checks::ShaftTexts& shaft = result_->recommended;
  const yingli::PageInfo& info = yingli::PageSizing(sized_.load);
  for (const yingli::InputInfo& input : info.inputs) {
    // The last branch takes any other option for the load, so a page input with a new option name
    // would receive the load's text.
    const std::string_view option = input.option;
    form_.SetFieldText(input.field, option == "D"         ? shaft.outer
                                    : option == "d"       ? shaft.inner
                                    : option == "sigma-s" ? sized_.yield_text
                                    : option == "n"       ? sized_.factor_text
                                                          : sized_.load_text);
  }
  form_.ShowPage(info);
  // The button's check reads the page's fields, so it is pressed only after the loop has filled
  // them.
  form_.PressCheckButton(info);
  form_.raise();
  form_.activateWindow();
}

void SizingWindow::SaveReport() {
  if (!Size()) return;
  // One time is taken for both the file name and the report, so the two cannot disagree around
  // midnight.
  const QDateTime when = yingli::ReportTime();
  yingli::SaveReportThroughDialog(
      this, yingli::DefaultSizingReportFileName(sized_.load, when.date()),
      [&](const QString& path) {
        return yingli::WriteSizingReportPdf(sized_, *result_, when, path);
      });
}

void SizingWindow::PrintReport() {
  if (!Size()) return;
  const QDateTime when = yingli::ReportTime();
  // The callback holds the local time by reference, so it must have run before this method
  // returns.
  yingli::PrintReportThroughDialog(this,
                                   yingli::DefaultSizingReportFileName(sized_.load, when.date()),
                                   [&](QPagedPaintDevice& device) {
                                     yingli::PaintSizingReport(sized_, *result_, when, device);
                                   });
}

void SizingWindow::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  // Enter presses the button that has the focus, and sizes anywhere else.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
    // The modifier test lets KeypadModifier through, which Qt sets for the keypad's Enter;
    // comparing with NoModifier, as for Escape, would ignore that key.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
      button->click();
    } else {
      Size();
    }
    // Returning here keeps the key from QDialog, which would click its default button as well.
    return;
  }
  if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F1) {
    help::ShowHelpSection(QLatin1String(help::kSizingSection));
    return;
  }
  QDialog::keyPressEvent(event);
}

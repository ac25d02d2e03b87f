#pragma once
// The main window: the form of form1.ui with its five button handlers. The window is also the
// field interface of the two checks.

#include <memory>
#include <optional>

#include <QWidget>

#include "checks/form_fields.h"
#include "ui_form1.h"
#include "yingli/check_run.h"

class QLineEdit;
class SizingWindow;

class TForm1 : public QWidget, public checks::FormFields {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The controls, by the names the form gives them.
  Ui::TForm1 ui;

  std::string FieldText(checks::Field field) const override;
  void SetFieldText(checks::Field field, std::string_view text) override;
  // Shows the verdict on Label15: "设计参数安全" in green or "设计参数不安全" in red.
  void ReportVerdict(checks::Verdict verdict) override;
  // Empties Label15; its font colour stays until the next verdict.
  void ClearVerdict() override;
  // The desktop's, as the user's locale has it now.
  char DecimalMark() const override;

  // The calculation of the page shown; the page of a calculation shown; its button pressed.
  const yingli::PageInfo& ShownPage() const;
  void ShowPage(const yingli::PageInfo& info);
  void PressCheckButton(const yingli::PageInfo& info);

 public slots:
  void Button1Click();
  void Button2Click();
  void BitBtn1Click();
  void Button3Click();
  void Button4Click();

  // The report of the page shown: Ctrl+S saves it as PDF through a file dialog, Ctrl+P prints it
  // through the print dialog; both are in the context menu of the pages' empty area too. Each
  // first presses the page's calculate button, so the report says what the window shows; an
  // error there shows its box and makes no report.
  void SaveReport();
  void PrintReport();

  // 截面设计: Ctrl+J and the pages' context menu open the sizing window, prefilled from the page
  // shown. Ctrl+J is bound to nothing else: not in the window, not in Qt's edit fields.
  void OpenSizing();
  SizingWindow* sizingWindow() const { return sizing_.get(); }

 private:
  QLineEdit* Edit(checks::Field field) const;
  void SetVerdictCaption(const QString& caption);
  std::optional<yingli::CheckRun> RunShownPage();

  std::unique_ptr<SizingWindow> sizing_;
};

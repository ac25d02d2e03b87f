#pragma once
// 截面设计: the window that sizes a shaft for the page in use. It opens from the pages' context
// menu and Ctrl+J, takes the page's load, material and ratio d/D, and shows the smallest outer
// diameter and the series size to use, each with the page's own check of it and of the size
// below. Its button writes the recommended shaft into the page and presses the page's button, so
// that the main window shows the check. A dialog that is not modal, without a parent: the main
// window's keys (Ctrl+S saves the page's report) do not reach into it, and to screen readers it
// is a window of its own.

#include <optional>

#include <QDialog>

#include "checks/shaft_sizing.h"
#include "ui_sizing.h"
#include "yingli/check_run.h"

class TForm1;
class QLineEdit;

class SizingWindow : public QDialog {
  Q_OBJECT

 public:
  explicit SizingWindow(TForm1& form);

  Ui::SizingWindow ui;

  // The page in use's load, yield strength, safety factor and ratio d/D; G, [θ] and the series
  // stay as they were.
  void Prefill();

  // A result field by its row's name (D_rec, tau_max_below); null when none is shown.
  QLineEdit* Result(const QString& name) const;

 public slots:
  // Sizes the shaft; an error shows the pages' error box and leaves no result. Returns whether
  // it sized one.
  bool Size();
  // Sizes, then writes the recommended D and d with the load and the material into the page and
  // presses its button.
  void Apply();
  // The sizing's report: Ctrl+S saves it as PDF, Ctrl+P prints it (also in the window's context
  // menu). Each sizes first, so the report says what the window shows; an error there shows its
  // box and makes no report.
  void SaveReport();
  void PrintReport();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  checks::SizingInputs Inputs() const;
  // The page whose load is chosen: the load kinds are listed in the order of the pages.
  const yingli::PageInfo& SizedPage() const;
  void ShowLoadKind();
  void ClearResults();

  TForm1& form_;
  std::optional<checks::SizingResult> result_;
  checks::SizingInputs sized_;
};

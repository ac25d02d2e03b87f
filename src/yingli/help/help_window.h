#pragma once
// The program's answer to the help key: its help, in a window of its own.
//
// The platform's help key (platform/help/help_key.h) asks for keyword help from the form's help
// file "d:\121.txt", a Windows drive path that means nothing here; opening whatever file of that
// name stands in the working directory would hand the desktop an arbitrary file, so no file is
// opened. A request for the keyword of the form in use (its helpKeyword, "h") shows the help
// (help_text.h) in the help window at the section of the page in use; any other request shows
// nothing. The window is built on the first request, never at start-up. It is a main window of
// its own, a frame to the desktop and to screen readers, with the text as its one control; not
// modal; Esc closes it; it does not keep the program running once the form has closed. A
// request while it is open restores it when minimised, brings it to the front and shows the
// section of the page in use again.

#include <QMainWindow>

class QTextEdit;

namespace help {

inline constexpr const char* kHelpWindowCaption = "轴的应力校核 - 帮助";

class HelpWindow : public QMainWindow {
  Q_OBJECT

 public:
  HelpWindow();

  // The help text: read-only, selectable and copyable; to screen readers a read-only text
  // with a caret, which they read line by line.
  QTextEdit* text() const { return text_; }

  // Shows the window, restored and in front, with the section at the top.
  void showSection(const QString& anchor);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Fills the text anew when the decimal mark has changed since it was filled.
  void load();

  QTextEdit* text_;
  char mark_ = 0;
};

// Shows the help window at a section, making it first if need be: the sizing window's help key.
void ShowHelpSection(const QString& anchor);

// Makes the program's help the answer to the help key. Call once, after the application object
// is made.
void InstallHelp();

}  // namespace help

#pragma once
// The help engine of this platform: the program's own help, built in, in a window of its own.
//
// The help key's request names a help file, "d:\121.txt", a Windows drive path that means
// nothing here; opening whatever file of that name stands in the working directory would hand
// the desktop an arbitrary file. The engine opens no file. A keyword request for the program's
// keyword ("h") shows the built-in help (help_contents.h) in the help window; any other request
// shows nothing. The window is built on the first request, never at start-up; it is not modal,
// has its own caption, closes with Esc, and a request while it is open brings it to the front.

#include <QPointer>
#include <QWidget>

#include "platform/help/help_key.h"

class QTextBrowser;

namespace platform {

// The keyword whose help is built in.
inline constexpr const char* kBuiltInHelpKeyword = "h";
inline constexpr const char* kHelpWindowCaption = "轴的应力校核 - 帮助";

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  HelpWindow();

  // The help text, selectable and copyable, read by screen readers as a document.
  QTextBrowser* text() const { return text_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTextBrowser* text_;
};

class BuiltInHelpEngine : public HelpEngine {
 public:
  ~BuiltInHelpEngine() override;
  bool isWindowOpen() const override;
  void send(const HelpRequest& request) override;
  void bringToFront() override;

  // The help window, once the first request has built it.
  HelpWindow* window() const { return window_; }

 private:
  QPointer<HelpWindow> window_;
};

}  // namespace platform

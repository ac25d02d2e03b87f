#pragma once
// The help key, and the help engine it talks to.
//
// A control has help when the form gives it keyword help: helpType "htKeyword" with a non-empty
// helpKeyword (the default, helpType "htContext", is no help); a window names its help file with
// helpFile. The help key walks from the focused control up through its parents to the first
// that has help and asks the help engine for that keyword from the help file of the control's
// window; the application's own help file (the application object's helpFile property, empty)
// serves a window without one. No help anywhere: nothing.
//
// The request is the command kHelpCommand with a help macro that shows the associative keyword
// where the help file defines it and otherwise jumps to the keyword:
//   keyword "h", file "d:\121.txt" ->
//   IfThenElse(TestALink("h"),ALink("h"),JumpKeyword("d:\\121.txt","h"))
// The engine is the program's (setEngine); until it has one the viewer sends to nobody. Nothing
// in here shows a message of its own.

#include <memory>

#include <QString>

class QWidget;

namespace platform {

// The help engine's command: run the help macro.
inline constexpr unsigned kHelpCommand = 0x102;

// One request to the help engine.
struct HelpRequest {
  QString file;
  unsigned command = 0;
  QString data;     // the macro
  QString keyword;  // the keyword the macro names

  bool operator==(const HelpRequest&) const = default;
};

class HelpEngine {
 public:
  virtual ~HelpEngine() = default;
  // Whether the engine shows a window of its own now.
  virtual bool isWindowOpen() const = 0;
  virtual void send(const HelpRequest& request) = 0;
  // Brings the engine's open window to the front, for a request it is not sent again.
  virtual void bringToFront() {}
};

// What the help key sends to the help engine. It sends nothing when the engine's window is open
// and the last request it sent was the same macro; the open window comes to the front instead.
class HelpViewer {
 public:
  void showKeyword(const QString& keyword, const QString& file);

  void setEngine(std::unique_ptr<HelpEngine> engine) { engine_ = std::move(engine); }

  // The last request sent to the engine, and how many were sent.
  const HelpRequest& lastRequest() const { return last_; }
  int requestsSent() const { return sent_; }

 private:
  void send(const HelpRequest& request);

  std::unique_ptr<HelpEngine> engine_;
  HelpRequest last_;
  int sent_ = 0;
};

// The help macro for keyword help.
QString KeywordHelpMacro(const QString& keyword, const QString& file);

// The application's viewer, made on first use, without an engine.
HelpViewer& ApplicationHelpViewer();

// The help key on the control: help from the first control up that has help. Returns whether
// any had help.
bool ShowHelp(QWidget* control);

}  // namespace platform

#include "yingli/help/help_window.h"

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>

#include "numeric/decimal_mark.h"
#include "platform/form/form_properties.h"
#include "platform/help/help_key.h"
#include "ui_sizing.h"
#include "yingli/form1.h"
#include "yingli/help/help_text.h"

namespace help {

namespace {

// The help's names and defaults come from a form as form1.ui builds it, not from the window in
// use, whose fields hold whatever the user has typed.
QString HelpForThisDesktop() {
  QWidget form;
  Ui::TForm1 ui;
  ui.setupUi(&form);
  QDialog sizing;
  Ui::SizingWindow sizingUi;
  sizingUi.setupUi(&sizing);
  return HelpHtml({&form, &sizing}, numeric::DecimalMark());
}

// The form whose help key asked: the active window, where the key was pressed.
TForm1* FormInUse() {
  return qobject_cast<TForm1*>(QApplication::activeWindow());
}

QString SectionOf(const TForm1& form) {
  const std::string_view section = form.ShownPage().helpSection;
  return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size()));
}

// The one help window, made on the first request.
QPointer<HelpWindow>& TheWindow() {
  static QPointer<HelpWindow> window;
  return window;
}

class ProgramHelp : public platform::HelpEngine {
 public:
  ~ProgramHelp() override { delete window_; }

  bool isWindowOpen() const override { return window_ && window_->isVisible(); }

  void send(const platform::HelpRequest& request) override {
    const TForm1* form = FormInUse();
    if (!form || request.command != platform::kHelpCommand ||
        request.keyword != form->property(platform::kHelpKeywordProperty).toString()) {
      return;
    }
    if (!window_) window_ = new HelpWindow;
    bringToFront();
  }

  void bringToFront() override {
    const TForm1* form = FormInUse();
    if (window_ && form) window_->showSection(SectionOf(*form));
  }

 private:
  QPointer<HelpWindow>& window_ = TheWindow();
};

}  // namespace

HelpWindow::HelpWindow() : text_(new QTextEdit(this)) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QString::fromUtf8(kHelpWindowCaption));
  setAttribute(Qt::WA_QuitOnClose, false);
  text_->setObjectName(QStringLiteral("HelpText"));
  // A caret for the keyboard: the arrows move through the text and select with Shift, and a
  // screen reader reads from where the caret stands. (A QTextBrowser would read as a label.)
  text_->setReadOnly(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Chinese text at a reading size, in the application's face.
  QFont font = QApplication::font();
  font.setPixelSize(14);
  text_->document()->setDefaultFont(font);
  text_->document()->setDocumentMargin(10);
  setCentralWidget(text_);
  load();
  // A size for reading, never larger than the screen.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize room = screen ? screen->availableGeometry().size() * 9 / 10 : QSize(600, 680);
  resize(std::min(600, room.width()), std::min(680, room.height()));
}

void HelpWindow::load() {
  if (mark_ == numeric::DecimalMark()) return;
  mark_ = numeric::DecimalMark();
  LoadHelp(text_->document(), HelpForThisDesktop());
}

void HelpWindow::showSection(const QString& anchor) {
  load();
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
  // The caret to the section's heading too, so that the keys go on from there.
  for (QTextBlock block = text_->document()->begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      if (fragment.fragment().charFormat().anchorNames().contains(anchor)) {
        text_->setTextCursor(QTextCursor(block));
        text_->scrollToAnchor(anchor);
        return;
      }
    }
  }
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void ShowHelpSection(const QString& anchor) {
  if (!TheWindow()) TheWindow() = new HelpWindow;
  TheWindow()->showSection(anchor);
}

void InstallHelp() {
  platform::ApplicationHelpViewer().setEngine(std::make_unique<ProgramHelp>());
}

}  // namespace help

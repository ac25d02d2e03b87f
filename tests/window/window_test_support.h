#pragma once
// What the window's tests share: a main that starts the application as yingli does, typing and
// clicking like a user, and a watcher that reads and closes the error box.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "numeric/numeric.h"
#include "yingli/yingli_application.h"

// Starts the application object as main() does, then runs the test object.
#define YINGLI_WINDOW_TEST_MAIN(TestObject) \
  int main(int argc, char** argv) {         \
    YingliApplication app(argc, argv);      \
    TestObject test;                        \
    return QTest::qExec(&test, argc, argv); \
  }

namespace window_test {

// Replaces the field's text by typing: select all, then the new text (or a backspace).
inline void Type(QLineEdit* edit, const QString& text) {
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) {
    QTest::keyClick(edit, Qt::Key_Backspace);
  } else {
    QTest::keyClicks(edit, text);
  }
}

// Shows a page by clicking its tab.
inline void ShowPage(QTabWidget* pages, int index) {
  QTabBar* tabs = pages->findChild<QTabBar*>();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

// What the error box showed.
struct ErrorBox {
  bool shown = false;
  QString text;
  QString caption;
  QString shownText;  // what the box's text label holds
  Qt::TextFormat shownFormat = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  int buttonCount = 0;
  Qt::WindowModality modality = Qt::NonModal;
};

// Runs an action; if it opens a modal message box, records the box and presses its OK button.
// The watcher's timer only fires inside an event loop, and the only one the action can run is
// the box's own.
class ErrorBoxWatcher : public QObject {
 public:
  template <class Action>
  ErrorBox Run(Action&& action) {
    box_ = ErrorBox();
    QTimer timer;
    timer.setInterval(0);
    connect(&timer, &QTimer::timeout, this, [this, &timer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      timer.stop();
      Record(box);
      if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
      } else {
        box->reject();
      }
    });
    timer.start();
    action();
    timer.stop();
    return box_;
  }

 private:
  void Record(QMessageBox* box) {
    box_.shown = true;
    box_.text = box->text();
    box_.caption = box->windowTitle();
    box_.icon = box->icon();
    box_.buttons = box->standardButtons();
    box_.buttonCount = static_cast<int>(box->buttons().size());
    box_.modality = box->windowModality();
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      box_.shownText = label->text();
      box_.shownFormat = label->textFormat();
    }
  }

  ErrorBox box_;
};

}  // namespace window_test

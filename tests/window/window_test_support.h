#pragma once
// What the window's tests share: a main that starts the application as yingli does, typing and
// clicking like a user, a watcher that reads and closes the error box, and a report's text read
// back.

#include <chrono>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QStringList>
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

// The text of a PDF as pdftotext reads it, each run of white space made one blank, so that the
// columns' layout does not enter a comparison.
inline QString PdfText(const QString& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  pdftotext.waitForFinished(60000);
  return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

// Why the parts are not in the text in their order (each after the one before it); empty when
// they are.
inline QString OutOfOrder(const QString& text, const QStringList& parts) {
  qsizetype at = 0;
  for (const QString& part : parts) {
    const qsizetype found = text.indexOf(part, at);
    if (found < 0) {
      return QStringLiteral("«%1» not after %2 in: %3").arg(part, QString::number(at), text);
    }
    at = found;
  }
  return {};
}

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
  QString text;  // the box's text as Ctrl+C on the box copies it: the whole message
  QString caption;
  QString shownText;  // what the box's text label shows
  Qt::TextFormat shownFormat = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  int buttonCount = 0;
  Qt::WindowModality modality = Qt::NonModal;
  QRect frame;  // the box's place on the screen, its frame included
  std::chrono::steady_clock::time_point shownAt;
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
    box_.shownAt = std::chrono::steady_clock::now();
    box_.frame = box->frameGeometry();
    box_.text = CopiedText(box);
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

  // Ctrl+C on a message box copies its caption, text and buttons between rules; the text is
  // what stands between the caption's rule and the buttons' rule.
  static QString CopiedText(QMessageBox* box) {
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    const QString rule = QStringLiteral("---------------------------\n");
    QString buttons;
    for (const QAbstractButton* button : box->buttons()) buttons += button->text() + "   ";
    const QString head = rule + box->windowTitle() + '\n' + rule;
    const QString tail = '\n' + rule + buttons + '\n' + rule;
    if (!copied.startsWith(head) || !copied.endsWith(tail)) {
      return QStringLiteral("(Ctrl+C copied %1)").arg(copied);
    }
    return copied.mid(head.size(), copied.size() - head.size() - tail.size());
  }

  ErrorBox box_;
};

}  // namespace window_test

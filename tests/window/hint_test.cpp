// The window's hint over every kind of control: its text, pause, time shown, colour and place,
// the short pause while a hint is active, and what cancels it. The timers are not waited for:
// the test checks their intervals and then runs what their timeouts run.

#include <QLabel>
#include <QScreen>
#include <QToolTip>
#include <QWheelEvent>

#include "keys_support.h"
#include "platform/help/hint_controller.h"
#include "window_test_support.h"
#include "yingli/form1.h"

using platform::HintController;

namespace {

const QString kHint = QStringLiteral("这是一个校核空心轴的扭转剪切应力的程序");

// A point over the control by a name: a control's centre; "tab strip" is the centre of the
// first tab, and "free area of TabSheetN" a corner of the page that no control covers.
struct Spot {
  QWidget* widget;
  QPoint at;
};

Spot Find(TForm1& form, const QString& where) {
  if (where == QLatin1String("tab strip")) {
    QTabBar* tabs = form.ui.PageControl1->findChild<QTabBar*>();
    return {tabs, tabs->tabRect(0).center()};
  }
  if (where.startsWith(QLatin1String("free area of "))) {
    QWidget* page = form.findChild<QWidget*>(where.section(QLatin1Char(' '), 3));
    return {page, QPoint(page->width() - 3, page->height() - 3)};
  }
  QWidget* control = form.findChild<QWidget*>(where);
  return {control, control->rect().center()};
}

void MoveTo(const Spot& spot) {
  QTest::mouseMove(spot.widget, spot.at);
}

bool HintShowing(const HintController& hints) {
  return hints.hintWindow() && hints.hintWindow()->isVisible();
}

}  // namespace

class HintTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void settings();
  void overEveryControl_data();
  void overEveryControl();
  void cancelled_data();
  void cancelled();

 private:
  HintController* hints_ = nullptr;
};

void HintTest::init() {
  hints_ = HintController::instance();
  hints_->cancelHint();
}

void HintTest::settings() {
  QCOMPARE(HintController::kHintPause, 500);
  QCOMPARE(HintController::kHintShortPause, 0);
  QCOMPARE(HintController::kHintHidePause, 2500);
  QCOMPARE(hints_->hintColor(),
           QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase));
}

void HintTest::overEveryControl_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<QString>("over");
  QTest::addColumn<QString>("hintControl");
  QTest::addColumn<QString>("next");  // another control to move to, on the same page

  QTest::newRow("an enabled field") << 1 << "Edit8"
                                    << "Edit8"
                                    << "Label2";
  QTest::newRow("a disabled field") << 0 << "Edit4"
                                    << "Edit4"
                                    << "Edit7";
  QTest::newRow("a label") << 1 << "Label2"
                           << "Label2"
                           << "Edit8";
  QTest::newRow("a transparent label of the torsion page") << 0 << "Label16"
                                                           << "Label16"
                                                           << "Button1";
  QTest::newRow("a button") << 1 << "Button3"
                            << "Button3"
                            << "Button4";
  QTest::newRow("the close-kind button") << 0 << "BitBtn1"
                                         << "BitBtn1"
                                         << "Edit4";
  QTest::newRow("the tab strip") << 1 << "tab strip"
                                 << "PageControl1"
                                 << "Edit9";
  QTest::newRow("the free area of a page") << 1 << "free area of TabSheet2"
                                           << "TabSheet2"
                                           << "Label30";
}

void HintTest::overEveryControl() {
  QFETCH(int, page);
  QFETCH(QString, over);
  QFETCH(QString, hintControl);
  QFETCH(QString, next);
  TForm1 form;
  form.ui.PageControl1->setCurrentIndex(page);
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));

  // The pointer comes to the control: the hint waits for the pause.
  const Spot spot = Find(form, over);
  MoveTo(spot);
  QVERIFY(hints_->hintControl());
  QCOMPARE(hints_->hintControl()->objectName(), hintControl);
  QVERIFY(hints_->pauseTimer().isActive());
  QCOMPARE(hints_->pauseTimer().interval(), 500);
  QVERIFY(!HintShowing(*hints_));

  // The pause ends: the hint shows below the pointer, in the tooltip colour, for 2500 ms.
  hints_->showHint();
  QVERIFY(HintShowing(*hints_));
  QLabel* window = hints_->hintWindow();
  QCOMPARE(window->text(), kHint);
  const QPoint pointer = spot.widget->mapToGlobal(spot.at);
  // Just below the pointer, by the arrow cursor's height, and moved back inside the desktop.
  const QRect desktop = form.screen()->virtualGeometry();
  QCOMPARE(window->y(), pointer.y() + 20);
  QVERIFY(desktop.contains(window->frameGeometry()));
  QVERIFY(window->x() == pointer.x() || window->frameGeometry().right() == desktop.right());
  const QColor painted = window->grab().toImage().pixelColor(window->width() - 3, 3);
  QCOMPARE(painted, QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase));
  QVERIFY(hints_->hideTimer().isActive());
  QCOMPARE(hints_->hideTimer().interval(), 2500);
  QVERIFY(hints_->isHintActive());

  // The time is up: the hint hides and stays active; moving within the control shows nothing.
  hints_->hideHint();
  QVERIFY(!HintShowing(*hints_));
  QVERIFY(hints_->isHintActive());
  MoveTo({spot.widget, spot.at + QPoint(1, 1)});
  QVERIFY(!hints_->pauseTimer().isActive());
  QVERIFY(!HintShowing(*hints_));

  // Another control while the hint is active: its hint follows at once.
  MoveTo(Find(form, next));
  QCOMPARE(hints_->hintControl()->objectName(), next);
  QVERIFY(hints_->pauseTimer().isActive());
  QCOMPARE(hints_->pauseTimer().interval(), 0);
  QTRY_VERIFY(HintShowing(*hints_));
  QCOMPARE(hints_->hintWindow()->text(), kHint);
}

enum class Cancel { kKey, kMouseButton, kWheel, kLeavingTheWindow, kDeactivation };
Q_DECLARE_METATYPE(Cancel)

void HintTest::cancelled_data() {
  QTest::addColumn<Cancel>("cancel");
  QTest::newRow("a key cancels the hint") << Cancel::kKey;
  QTest::newRow("a mouse button cancels the hint") << Cancel::kMouseButton;
  QTest::newRow("the wheel cancels the hint") << Cancel::kWheel;
  QTest::newRow("the pointer leaving the window cancels the hint") << Cancel::kLeavingTheWindow;
  QTest::newRow("a change of the application's activation cancels the hint")
      << Cancel::kDeactivation;
}

void HintTest::cancelled() {
  QFETCH(Cancel, cancel);
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  MoveTo(Find(form, "Label2"));
  hints_->showHint();
  QVERIFY(HintShowing(*hints_));

  switch (cancel) {
    case Cancel::kKey:
      keys_test::Press(&form, "Shift");
      break;
    case Cancel::kMouseButton:
      QTest::mouseClick(form.ui.Label2, Qt::LeftButton);
      break;
    case Cancel::kWheel: {
      const QPoint at = form.ui.Label2->rect().center();
      QWheelEvent wheel(at, form.ui.Label2->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(form.ui.Label2, &wheel);
      break;
    }
    case Cancel::kLeavingTheWindow: {
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(&form, &leave);
      break;
    }
    case Cancel::kDeactivation: {
      QApplicationStateChangeEvent change(Qt::ApplicationInactive);
      QApplication::sendEvent(qApp, &change);
      break;
    }
  }
  QVERIFY(!HintShowing(*hints_));
  QVERIFY(!hints_->isHintActive());
  QVERIFY(!hints_->pauseTimer().isActive());
  QVERIFY(!hints_->hideTimer().isActive());

  // No hint is active: the next control waits for the full pause again.
  MoveTo(Find(form, "Edit8"));
  QCOMPARE(hints_->pauseTimer().interval(), 500);
}

YINGLI_WINDOW_TEST_MAIN(HintTest)
#include "hint_test.moc"

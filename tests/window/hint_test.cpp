// The window's hint over every kind of control, as a user meets it: its text, colour and place,
// the pause before it shows and the time it stays, the short pause while a hint is active, and
// what cancels it. The timers run for real. Qt may fire a timer up to 5% early and late by any
// amount, and a loaded machine may come back to the test late, so a pause is measured from before
// the move to the hint seen, the time up from the hint window's own show event to its hide event,
// and each only held to its shortest length.

#include <QApplication>
#include <QElapsedTimer>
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

// The pause before a hint shows (500 ms) and the time it stays up (2500 ms), less the 5% by which
// Qt may fire a timer early.
constexpr qint64 kShortestPause = 475;
constexpr qint64 kShortestTimeUp = 2375;
// Longer than the pause, for a hint that must not come.
constexpr int kPastThePause = 700;
// Longest that a wait for a hint to show or to go takes before the test fails.
constexpr int kWaitLimit = 10000;
// Long enough for a timer of no pause to have fired, far inside the 500 ms pause.
constexpr int kAtOnce = 50;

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

// The hint window as the user sees it: the application's tool-tip window of that name.
QLabel* HintWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QLatin1String(platform::kHintWindowName)) {
      return qobject_cast<QLabel*>(widget);
    }
  }
  return nullptr;
}

// When the hint window showed and hid, on a clock started by the test: the window's show and hide
// events come as it shows and hides, however late a wait that polls for them comes back.
class HintEvents final : public QObject {
 public:
  HintEvents() {
    clock.start();
    qApp->installEventFilter(this);
  }
  ~HintEvents() override { qApp->removeEventFilter(this); }

  QElapsedTimer clock;
  qint64 shown = -1;
  qint64 hidden = -1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched->isWidgetType() &&
        watched->objectName() == QLatin1String(platform::kHintWindowName)) {
      if (event->type() == QEvent::Show) shown = clock.elapsed();
      if (event->type() == QEvent::Hide) hidden = clock.elapsed();
    }
    return false;
  }
};

bool HintShowing() {
  const QLabel* window = HintWindow();
  return window && window->isVisible();
}

// Qt drops a move to where the pointer already is: each test comes to its first control from
// the window's corner, where no test ends, with no hint active.
void MoveIn(TForm1& form) {
  QTest::mouseMove(&form, QPoint(1, 1));
  HintController::instance()->cancelHint();
}

}  // namespace

class HintTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void pausesAndTimeShown();
  void overEveryControl_data();
  void overEveryControl();
  void cancelled_data();
  void cancelled();
};

void HintTest::init() {
  HintController::instance()->cancelHint();
}

// The hint waits for the pause, stays up for its time, and then, still active, shows again at
// once over another control but not within the same one.
void HintTest::pausesAndTimeShown() {
  TForm1 form;
  form.ui.PageControl1->setCurrentIndex(1);
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  MoveIn(form);

  const Spot label = Find(form, "Label2");
  HintEvents events;
  MoveTo(label);
  QVERIFY(QTest::qWaitFor(HintShowing, kWaitLimit));
  QCOMPARE_GE(events.shown, kShortestPause);
  QVERIFY(QTest::qWaitFor([] { return !HintShowing(); }, kWaitLimit));
  QCOMPARE_GE(events.hidden - events.shown, kShortestTimeUp);

  MoveTo({label.widget, label.at + QPoint(1, 1)});
  QTest::qWait(kPastThePause);
  QVERIFY(!HintShowing());

  MoveTo(Find(form, "Edit8"));
  QTest::qWait(kAtOnce);
  QVERIFY(HintShowing());
  QCOMPARE(HintWindow()->text(), kHint);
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
  MoveIn(form);

  // The pointer comes to the control, whose hint (or its parent's) shows after the pause.
  const Spot spot = Find(form, over);
  MoveTo(spot);
  QVERIFY(!HintShowing());
  QVERIFY(HintController::instance()->hintControl());
  QCOMPARE(HintController::instance()->hintControl()->objectName(), hintControl);
  QTRY_VERIFY(HintShowing());
  QLabel* window = HintWindow();
  QCOMPARE(window->text(), kHint);
  const QPoint pointer = spot.widget->mapToGlobal(spot.at);
  // Just below the pointer, by the arrow cursor's height, and moved back inside the desktop.
  const QRect desktop = form.screen()->virtualGeometry();
  QCOMPARE(window->y(), pointer.y() + 20);
  QVERIFY(desktop.contains(window->frameGeometry()));
  QVERIFY(window->x() == pointer.x() || window->frameGeometry().right() == desktop.right());
  // In the system's tool-tip colour.
  const QColor painted = window->grab().toImage().pixelColor(window->width() - 3, 3);
  QCOMPARE(painted, QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase));

  // Its time is up (what the hide timer runs; pausesAndTimeShown waits for it): the hint hides
  // and stays active, so another control's hint follows at once, below the pointer there.
  HintController::instance()->hideHint();
  QVERIFY(!HintShowing());
  MoveTo({spot.widget, spot.at + QPoint(1, 1)});
  QTest::qWait(kAtOnce);
  QVERIFY(!HintShowing());
  const Spot nextSpot = Find(form, next);
  MoveTo(nextSpot);
  QVERIFY(HintController::instance()->hintControl());
  QCOMPARE(HintController::instance()->hintControl()->objectName(), next);
  QTest::qWait(kAtOnce);
  QVERIFY(HintShowing());
  QCOMPARE(HintWindow()->text(), kHint);
  QCOMPARE(HintWindow()->y(), nextSpot.widget->mapToGlobal(nextSpot.at).y() + 20);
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
  MoveIn(form);
  MoveTo(Find(form, "Label2"));
  QTRY_VERIFY(HintShowing());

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
  QVERIFY(!HintShowing());

  // No hint is active: the next control waits for the full pause again.
  QElapsedTimer clock;
  clock.start();
  MoveTo(Find(form, "Edit8"));
  QVERIFY(QTest::qWaitFor(HintShowing, kWaitLimit));
  QCOMPARE_GE(clock.elapsed(), kShortestPause);
}

YINGLI_WINDOW_TEST_MAIN(HintTest)
#include "hint_test.moc"

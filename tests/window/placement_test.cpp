// Where the window opens: at its designed place where its frame fits the screen's available
// area, else at the nearest place where the whole frame fits.

#include <QScreen>

#include "platform/form/placement.h"
#include "window_test_support.h"
#include "yingli/form1.h"

class PlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void placeOnScreen_data();
  void placeOnScreen();
  void theFormOpensWhereItFits();
  void aWindowTooLowMovesUpAndIsKeptThere();
};

void PlacementTest::placeOnScreen_data() {
  QTest::addColumn<QRect>("frame");  // at the designed place
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QPoint>("place");
  QTest::newRow("the frame fits at its designed place: it stays")
      << QRect(272, 335, 491, 366) << QRect(0, 0, 1280, 1024) << QPoint(272, 335);
  QTest::newRow("a frame that runs past the bottom moves up until it fits")
      << QRect(272, 335, 491, 360) << QRect(0, 0, 853, 683) << QPoint(272, 323);
  QTest::newRow("past the right and the bottom: into the corner, no further")
      << QRect(544, 670, 980, 711) << QRect(0, 0, 1280, 1024) << QPoint(300, 313);
  QTest::newRow("a panel on the left and at the top: the frame keeps clear of it")
      << QRect(10, 10, 491, 366) << QRect(50, 30, 1230, 994) << QPoint(50, 30);
  QTest::newRow("a frame larger than the area keeps its top-left corner in it")
      << QRect(272, 335, 2000, 1500) << QRect(0, 0, 1280, 1024) << QPoint(0, 0);
  QTest::newRow("a second screen to the right: its own area counts")
      << QRect(1500, 800, 491, 366) << QRect(1280, 0, 1024, 768) << QPoint(1500, 402);
}

void PlacementTest::placeOnScreen() {
  QFETCH(QRect, frame);
  QFETCH(QRect, available);
  QFETCH(QPoint, place);
  QCOMPARE(platform::PlaceOnScreen(frame, available), place);
}

// Qt's offscreen screen is 800 x 800: the window fits at its designed place and opens there.
// (The end-to-end test moves it at the scales where it does not fit.)
void PlacementTest::theFormOpensWhereItFits() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QVERIFY(form.screen()->availableGeometry().contains(form.frameGeometry()));
  QCOMPARE(form.pos(), QPoint(272, 335));
}

// A window that would run past the bottom of the 800 x 800 screen opens where it fits, and is
// kept there while the window manager may still be framing it.
void PlacementTest::aWindowTooLowMovesUpAndIsKeptThere() {
  QWidget window;
  window.resize(400, 600);
  platform::OpenAt(&window, QPoint(272, 335));
  window.show();
  const QRect available = window.screen()->availableGeometry();
  const QPoint place(272, available.bottom() + 1 - window.frameGeometry().height());
  QCOMPARE(window.pos(), place);
  // Moved back down before the window manager could have framed it: the next check moves it up.
  window.move(272, 335);
  QTRY_COMPARE(window.pos(), place);
}

YINGLI_WINDOW_TEST_MAIN(PlacementTest)
#include "placement_test.moc"

// Scaling while the window is built: when "0" in the window's font is not 13 pixels high, every
// place and size, and every font the form sets, is multiplied by that height and divided by 13,
// rounded to the nearest integer.

#include "platform/form/scaling.h"
#include "window_test_support.h"
#include "yingli/form1.h"

class ScalingTest : public QObject {
  Q_OBJECT

 private slots:
  void scaling_data();
  void scaling();
  void mulDiv_data();
  void mulDiv();
};

void ScalingTest::scaling_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QRect>("place");
  QTest::addColumn<int>("pixelSize");

  // The window font measured 16 high: every place and size times 16 / 13, rounded.
  QTest::newRow("a field moves and widens; its height is its font's")
      << "Edit1" << QRect(177, 59, 100, 21) << 11;
  QTest::newRow("a button grows with the font the form gives it")
      << "Button1" << QRect(59, 266, 92, 31) << 20;
  QTest::newRow("a fixed-size label grows, and so does its font")
      << "Label16" << QRect(30, 59, 139, 25) << 20;
  QTest::newRow("the page control grows with the window")
      << "PageControl1" << QRect(0, 0, 602, 425) << 11;
}

void ScalingTest::scaling() {
  QFETCH(QString, control);
  QFETCH(QRect, place);
  QFETCH(int, pixelSize);
  TForm1 form;
  platform::ScaleForm(&form, 16);
  auto* widget = form.findChild<QWidget*>(control);
  QVERIFY(widget);
  QCOMPARE(widget->geometry(), place);
  QCOMPARE(widget->font().pixelSize(), pixelSize);
}

void ScalingTest::mulDiv_data() {
  QTest::addColumn<int>("number");
  QTest::addColumn<int>("numerator");
  QTest::addColumn<int>("denominator");
  QTest::addColumn<int>("result");
  QTest::newRow("exact") << 26 << 16 << 13 << 32;
  QTest::newRow("rounds to nearest") << 144 << 16 << 13 << 177;
  QTest::newRow("a half rounds up") << 13 << 3 << 2 << 20;
  QTest::newRow("a negative half rounds away from zero") << -13 << 3 << 2 << -20;
  QTest::newRow("no overflow in between") << 2000000000 << 3 << 4 << 1500000000;
}

void ScalingTest::mulDiv() {
  QFETCH(int, number);
  QFETCH(int, numerator);
  QFETCH(int, denominator);
  QFETCH(int, result);
  QCOMPARE(platform::MulDiv(number, numerator, denominator), result);
}

YINGLI_WINDOW_TEST_MAIN(ScalingTest)
#include "scaling_test.moc"

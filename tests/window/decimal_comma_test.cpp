// The window in a session whose locale writes numbers with a decimal comma (registered under
// LANG=de_DE.UTF-8): the application takes the comma from the locale, and both checks read and
// write their fields with it, as the user types and sees them.

#include "numeric/decimal_mark.h"
#include "window_test_support.h"
#include "yingli/form1.h"

using window_test::ErrorBox;
using window_test::ErrorBoxWatcher;

// Works the real form as a user does: each row types one text into one field, presses a check's
// button and compares the fields, labels and error box that result. The other fields keep the
// form's defaults, as every row builds a new TForm1. The decimal mark is never set here, so all
// rows depend on the application having taken it from the session's locale.
class DecimalCommaTest : public QObject {
  Q_OBJECT

 private slots:
  void theMarkIsTheLocales();
  void checks_data();
  void checks();
};

void DecimalCommaTest::theMarkIsTheLocales() {
  QCOMPARE(numeric::DecimalMark(), ',');
}

void DecimalCommaTest::checks_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("results");  // "name, text" pairs
  QTest::addColumn<QString>("box");
  QTest::newRow("the torsion check writes its results with the comma")
      << "Button1"
      << "Edit1"
      << "82,0" << QStringList{"Edit4", "47,7702767624291", "Edit7", "162,5"} << "";
  // The typed number is four times the stress 47,7702767624291, and Edit7 shows that quarter, just
  // as 162,5 is a quarter of 650.
  QTest::newRow("and reads them back: a verdict")
      << "Button1"
      << "Edit5"
      << "191,0811070497164" << QStringList{"Edit7", "47,7702767624291", "Label15", "设计参数安全"}
      << "";
  QTest::newRow("the axial check writes its results with the comma")
      << "Button3"
      << "Edit10"
      << "95,0" << QStringList{"Edit13",          "1,54332066028505", "Edit14",
                               "1052924,4128047", "Edit15",           "105292,44128047"}
      << "";
  // With no results listed the loop in checks() does not run, and the box alone is judged.
  QTest::newRow("a point is no mark there")
      << "Button3"
      << "Edit12"
      << "5000.0" << QStringList{} << "'5000.0' is not a valid floating point value.";
}

void DecimalCommaTest::checks() {
  QFETCH(QString, button);
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(QStringList, results);
  QFETCH(QString, box);
  TForm1 form;
  form.show();
  auto* pressed = form.findChild<QPushButton*>(button);
  // The button's parent is its page, so the page is brought up before anything is typed or clicked
  // on it.
  window_test::ShowPage(form.ui.PageControl1,
                        form.ui.PageControl1->indexOf(pressed->parentWidget()));
  window_test::Type(form.findChild<QLineEdit*>(field), typed);
  ErrorBoxWatcher watcher;
  const ErrorBox shown = watcher.Run([&] { QTest::mouseClick(pressed, Qt::LeftButton); });
  QCOMPARE(shown.text, box);
  // Steps through name and text in pairs; the bound also covers an empty list.
  for (qsizetype i = 0; i + 1 < results.size(); i += 2) {
    const QWidget* control = form.findChild<QWidget*>(results[i]);
    // What is not a label is taken for a line edit, so a row may name only these two kinds.
    const QString text = qobject_cast<const QLabel*>(control)
                             ? qobject_cast<const QLabel*>(control)->text()
                             : qobject_cast<const QLineEdit*>(control)->text();
    QCOMPARE(text, results[i + 1]);
  }
}

YINGLI_WINDOW_TEST_MAIN(DecimalCommaTest)
#include "decimal_comma_test.moc"

// The buttons, pressed like a user: type into the fields, click. Rows of the checks' tables,
// with the error box they show and the fields they change; the clear button; the two exit
// buttons; and the error box itself, which shows a field's text exactly as typed.

#include <QLabel>
#include <QPushButton>

#include "../x87_state.h"
#include "window_test_support.h"
#include "yingli/form1.h"

using window_test::ErrorBox;
using window_test::ErrorBoxWatcher;

namespace {

const QColor kUnchanged;
const char* const kNoSuchTorsionShaft =
    "“圆截面内径d”大于“圆截面外径D”，或直径为负：这样的空心轴不存在。";
const char* const kNoSuchAxialShaft = "“轴的内径”大于“轴的外径”，或直径为负：这样的空心轴不存在。";
const QColor clGreen(0, 128, 0), clRed(255, 0, 0), clSkyBlue(166, 202, 240);
const char* const kFields[] = {"Edit1",  "Edit2",  "Edit3",  "Edit4",  "Edit5",
                               "Edit6",  "Edit7",  "Edit8",  "Edit9",  "Edit10",
                               "Edit11", "Edit12", "Edit13", "Edit14", "Edit15"};

// Every field's text and the verdict's caption, by name, and the verdict's font colour.
struct FormState {
  QMap<QString, QString> texts;
  QColor verdictColor;

  explicit FormState(const TForm1& form) {
    for (const char* name : kFields) {
      texts[name] = form.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }
    texts["Label15"] = form.ui.Label15->text();
    verdictColor = form.ui.Label15->palette().color(QPalette::Active, QPalette::WindowText);
  }
};

// Counts the close requests a window accepted; closing the main window ends the application.
class ClosedWindows : public QObject {
 public:
  int accepted = 0;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Close) return false;
    watched->event(event);  // let the window decide first
    accepted += event->isAccepted() ? 1 : 0;
    return true;
  }
};

// Types "name, text" pairs into the form's fields.
void TypeAll(TForm1& form, const QStringList& typed) {
  for (qsizetype i = 0; i + 1 < typed.size(); i += 2) {
    window_test::Type(form.findChild<QLineEdit*>(typed[i]), typed[i + 1]);
  }
}

// Shows the form on the button's page, types, presses the button, and checks the box and the
// fields: the "name, text" pairs of changed are the new texts, every other text stays.
void PressAndCheck(const QString& buttonName, const QStringList& typed, const QStringList& changed,
                   const QColor& verdictColor, const QString& boxText) {
  TForm1 form;
  form.show();
  auto* button = form.findChild<QPushButton*>(buttonName);
  QVERIFY(button);
  window_test::ShowPage(form.ui.PageControl1,
                        form.ui.PageControl1->indexOf(button->parentWidget()));
  TypeAll(form, typed);
  const FormState before(form);

  ErrorBoxWatcher watcher;
  const ErrorBox box = watcher.Run([&] { QTest::mouseClick(button, Qt::LeftButton); });

  QCOMPARE(box.shown, !boxText.isEmpty());
  if (box.shown) QCOMPARE(box.text, boxText);
  FormState expected = before;
  for (qsizetype i = 0; i + 1 < changed.size(); i += 2) expected.texts[changed[i]] = changed[i + 1];
  if (verdictColor.isValid()) expected.verdictColor = verdictColor;
  const FormState after(form);
  QCOMPARE(after.texts, expected.texts);
  QCOMPARE(after.verdictColor, expected.verdictColor);
}

}  // namespace

class FormButtonsTest : public QObject {
  Q_OBJECT

 private slots:
  void checks_data();
  void checks();
  void errorBox_data();
  void errorBox();
  void aFailedCheckLeavesNoVerdict_data();
  void aFailedCheckLeavesNoVerdict();
  void afterAnErrorTheNextCheckStartsClean();
  void clearEmptiesTheTorsionPage();
  void clearThenCheckQuotesTheEmptyField();
  void exitButtons_data();
  void exitButtons();
};

namespace {

void AddColumns() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<QStringList>("changed");
  QTest::addColumn<QColor>("verdictColor");
  QTest::addColumn<QString>("box");
}

void Row(const char* button, const char* rule, const QStringList& typed, const QStringList& changed,
         const QColor& verdictColor, const char* box) {
  QTest::newRow(rule) << QString::fromLatin1(button) << typed << changed << verdictColor
                      << QString::fromUtf8(box);
}

}  // namespace

void FormButtonsTest::checks_data() {
  AddColumns();
  // Button1, the torsion check.
  const QString tau = "47.7702767624291";
  const QStringList safe = {"Edit4", tau, "Edit7", "162.5", "Label15", "设计参数安全"};
  Row("Button1", "the defaults are safe, in green", {}, safe, clGreen, "");
  Row("Button1", "a negative yield strength is unsafe, in red", {"Edit5", "-650"},
      {"Edit4", tau, "Edit7", "-162.5", "Label15", "设计参数不安全"}, clRed, "");
  Row("Button1", "blanks, a bare point, an exponent and a sign are numbers",
      {"Edit1", " 8.2e1 ", "Edit2", "35.", "Edit3", "5e3", "Edit6", "+2"}, safe, clGreen, "");
  Row("Button1", "equal diameters stop before any field is written", {"Edit1", "35"}, {},
      kUnchanged, "Floating point division by zero.");
  Row("Button1", "zero over zero is an invalid operation", {"Edit1", "35", "Edit3", "0"}, {},
      kUnchanged, "Invalid floating point operation.");
  Row("Button1", "a zero safety factor stops after the maximum stress is shown", {"Edit6", "0"},
      {"Edit4", tau}, kUnchanged, "Floating point division by zero.");
  Row("Button1", "an overflow reading back Edit7 leaves both results showing", {"Edit5", "1e400"},
      {"Edit4", tau, "Edit7", "2.5E399"}, kUnchanged, "Floating point overflow.");
  Row("Button1", "a yield strength that is no number is quoted", {"Edit5", "abc"}, {"Edit4", tau},
      kUnchanged, "'abc' is not a valid floating point value.");
  Row("Button1", "an inner diameter larger than the outer one is no shaft: nothing is written",
      {"Edit1", "35", "Edit2", "82"}, {}, kUnchanged, kNoSuchTorsionShaft);

  // Button3, the axial check.
  const QStringList defaults = {"Edit13",          "1.54332066028505", "Edit14",
                                "1052924.4128047", "Edit15",           "105292.44128047"};
  Row("Button3", "the defaults", {}, defaults, kUnchanged, "");
  Row("Button3", "texts typed into the result fields are overwritten",
      {"Edit13", "x", "Edit14", "y", "Edit15", "z"}, defaults, kUnchanged, "");
  Row("Button3", "more than 15 integer digits show in scientific form", {"Edit12", "1e20"},
      {"Edit13", "3.08664132057009E16", "Edit14", "1052924.4128047", "Edit15", "105292.44128047"},
      kUnchanged, "");
  Row("Button3", "an error writes none of the results", {"Edit13", "x", "Edit9", "0"}, {},
      kUnchanged, "Floating point division by zero.");
  Row("Button3", "the first field in reading order that is no number is quoted",
      {"Edit8", "abc", "Edit12", "5 000"}, {}, kUnchanged,
      "'abc' is not a valid floating point value.");
  Row("Button3", "an allowable force beyond the double range overflows",
      {"Edit8", "1e300", "Edit9", "1e-10"}, {}, kUnchanged, "Floating point overflow.");
  Row("Button3", "an inner diameter larger than the outer one is no shaft: nothing is written",
      {"Edit10", "70", "Edit11", "95"}, {}, kUnchanged, kNoSuchAxialShaft);
  Row("Button3", "equal diameters keep their division by zero", {"Edit10", "70"}, {}, kUnchanged,
      "Floating point division by zero.");
}

void FormButtonsTest::checks() {
  QFETCH(QString, button);
  QFETCH(QStringList, typed);
  QFETCH(QStringList, changed);
  QFETCH(QColor, verdictColor);
  QFETCH(QString, box);
  PressAndCheck(button, typed, changed, verdictColor, box);
}

void FormButtonsTest::errorBox_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("box");
  QTest::newRow("markup shows as its characters")
      << "<b>x</b>"
      << "'<b>x</b>' is not a valid floating point value.";
  QTest::newRow("format directives show as their characters")
      << "%s %1 %n"
      << "'%s %1 %n' is not a valid floating point value.";
  QTest::newRow("an entity shows as typed") << "&amp; &lt;"
                                            << "'&amp; &lt;' is not a valid floating point value.";
  QTest::newRow("blanks are kept") << "  "
                                   << "'  ' is not a valid floating point value.";
}

void FormButtonsTest::errorBox() {
  QFETCH(QString, typed);
  QFETCH(QString, box);
  TForm1 form;
  form.show();
  window_test::Type(form.ui.Edit8, typed);
  ErrorBoxWatcher watcher;
  const ErrorBox shown = watcher.Run([&] { QTest::mouseClick(form.ui.Button3, Qt::LeftButton); });
  QVERIFY(shown.shown);
  QCOMPARE(shown.text, box);
  QCOMPARE(shown.shownText, box);
  QCOMPARE(shown.shownFormat, Qt::PlainText);
  QCOMPARE(shown.caption, QStringLiteral("form_buttons_test"));  // the executable's name
  QCOMPARE(shown.icon, QMessageBox::Critical);
  QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(shown.buttonCount, 1);
  QCOMPARE(shown.modality, Qt::ApplicationModal);
  QCOMPARE(form.ui.Edit8->text(), typed);
}

void FormButtonsTest::aFailedCheckLeavesNoVerdict_data() {
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<QString>("box");
  QTest::newRow("conversion error")
      << QStringList{"Edit5", "abc"} << "'abc' is not a valid floating point value.";
  QTest::newRow("overflow") << QStringList{"Edit5", "1e400"} << "Floating point overflow.";
  QTest::newRow("division by zero")
      << QStringList{"Edit6", "0"} << "Floating point division by zero.";
  QTest::newRow("invalid operation")
      << QStringList{"Edit1", "35", "Edit3", "0"} << "Invalid floating point operation.";
  QTest::newRow("impossible shaft")
      << QStringList{"Edit1", "35", "Edit2", "82"} << QString::fromUtf8(kNoSuchTorsionShaft);
}

// A green verdict from the defaults, then a press that fails: no verdict stays beside results
// that the failed check did not judge. The box shows its text exactly, as plain text, with its
// icon and one OK button.
void FormButtonsTest::aFailedCheckLeavesNoVerdict() {
  QFETCH(QStringList, typed);
  QFETCH(QString, box);
  TForm1 form;
  form.show();
  window_test::ShowPage(form.ui.PageControl1, 0);
  QTest::mouseClick(form.ui.Button1, Qt::LeftButton);
  QCOMPARE(form.ui.Label15->text(), QStringLiteral("设计参数安全"));
  TypeAll(form, typed);
  ErrorBoxWatcher watcher;
  const ErrorBox shown = watcher.Run([&] { QTest::mouseClick(form.ui.Button1, Qt::LeftButton); });
  QVERIFY(shown.shown);
  QCOMPARE(shown.text, box);
  QCOMPARE(shown.shownText, box);
  QCOMPARE(shown.shownFormat, Qt::PlainText);
  QCOMPARE(shown.icon, QMessageBox::Critical);
  QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(form.ui.Label15->text(), QString());
}

// The error path loads the control word again: a word that rounds to 53 bits, left behind by
// whatever ran before, is gone after the first error, and the next check gives the digits of
// extended precision. The portable extended type does not read the word at all.
void FormButtonsTest::afterAnErrorTheNextCheckStartsClean() {
  TForm1 form;
  form.show();
  window_test::ShowPage(form.ui.PageControl1, 0);
  ErrorBoxWatcher watcher;
  const auto press = [&] {
    return watcher.Run([&] { QTest::mouseClick(form.ui.Button1, Qt::LeftButton); });
  };
  if (x87_testing::kHaveX87) {
    x87_testing::DisturbPrecision();
    QVERIFY(!press().shown);
    QCOMPARE(form.ui.Edit4->text(), YINGLI_PORTABLE_EXTENDED
                                        ? QStringLiteral("47.7702767624291")
                                        : QStringLiteral("47.770276762429"));  // 53 bits show
  }
  window_test::Type(form.ui.Edit6, "0");
  QVERIFY(press().shown);
  window_test::Type(form.ui.Edit6, "2");
  QVERIFY(!press().shown);
  QCOMPARE(form.ui.Edit4->text(), QStringLiteral("47.7702767624291"));
  QCOMPARE(form.ui.Edit7->text(), QStringLiteral("162.5"));
  QCOMPARE(form.ui.Label15->text(), QStringLiteral("设计参数安全"));
}

void FormButtonsTest::clearEmptiesTheTorsionPage() {
  TForm1 form;
  form.show();
  window_test::ShowPage(form.ui.PageControl1, 0);
  QTest::mouseClick(form.ui.Button1, Qt::LeftButton);  // a green verdict to clear
  const FormState before(form);

  QTest::mouseClick(form.ui.Button2, Qt::LeftButton);

  FormState expected = before;
  for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"}) {
    expected.texts[name] = QString();
  }
  expected.texts["Label15"] = QString();
  const FormState after(form);
  QCOMPARE(after.texts, expected.texts);  // the axial page untouched
  // The verdict keeps its font colour; its own colour turns sky blue, which a transparent
  // label never paints; it shrinks to one blank with its left edge in place.
  QCOMPARE(after.verdictColor, clGreen);
  QCOMPARE(form.ui.Label15->palette().color(QPalette::Window), clSkyBlue);
  QVERIFY(!form.ui.Label15->autoFillBackground());
  const QFontMetrics metrics(form.ui.Label15->font());
  QCOMPARE(form.ui.Label15->geometry(),
           QRect(136, 184, metrics.horizontalAdvance(' '), metrics.height()));
}

void FormButtonsTest::clearThenCheckQuotesTheEmptyField() {
  QStringList cleared;
  for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit5", "Edit6"}) cleared << name << "";
  TForm1 form;
  form.show();
  window_test::ShowPage(form.ui.PageControl1, 0);
  QTest::mouseClick(form.ui.Button2, Qt::LeftButton);
  const FormState before(form);
  ErrorBoxWatcher watcher;
  const ErrorBox box = watcher.Run([&] { QTest::mouseClick(form.ui.Button1, Qt::LeftButton); });
  QCOMPARE(box.text, QStringLiteral("'' is not a valid floating point value."));
  QCOMPARE(FormState(form).texts, before.texts);
}

void FormButtonsTest::exitButtons_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<QString>("button");
  QTest::newRow("Button4 closes the window") << 1 << "Button4";
  QTest::newRow("BitBtn1 closes the window by its kind") << 0 << "BitBtn1";
}

void FormButtonsTest::exitButtons() {
  QFETCH(int, page);
  QFETCH(QString, button);
  TForm1 form;
  form.show();
  window_test::ShowPage(form.ui.PageControl1, page);
  ClosedWindows closed;
  form.installEventFilter(&closed);
  QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
  QCOMPARE(closed.accepted, 1);
  QVERIFY(!form.isVisible());
  // The handler the form names for BitBtn1 is bound to nothing: a close-kind press never
  // reaches it.
  QVERIFY(
      !QObject::disconnect(form.ui.BitBtn1, &QPushButton::clicked, &form, &TForm1::BitBtn1Click));
}

YINGLI_WINDOW_TEST_MAIN(FormButtonsTest)
#include "form_buttons_test.moc"

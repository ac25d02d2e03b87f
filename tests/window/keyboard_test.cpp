// Moving about the window without calculating: the first focus, the tab cycles of both pages,
// page changes by key and by click, the arrow keys on buttons, the keys that press a button and
// those that press nothing, and the focus coming back when the window is activated again.

#include <QPushButton>

#include "keys_support.h"
#include "platform/form/form_behaviour.h"
#include "window_test_support.h"
#include "yingli/form1.h"

using keys_test::Describe;
using keys_test::Press;

namespace {

// Does one step of a row: "click Edit12" clicks the control 2 pixels inside its left edge,
// "click tab 0" clicks the first tab; anything else is a key.
void Step(TForm1& form, const QString& step) {
  // This prefix has to be tested before the plain "click " one, which it also matches. Section 2
  // of "click tab 0", counted from 0 between blanks, is "0", the index of the page.
  if (step.startsWith(QLatin1String("click tab "))) {
    window_test::ShowPage(form.ui.PageControl1, step.section(QLatin1Char(' '), 2).toInt());
  } else if (step.startsWith(QLatin1String("click "))) {
    // The rest of the step is an object name, and the control is used without a null check, so a
    // row may only name a control that the form has.
    auto* control = form.findChild<QWidget*>(step.section(QLatin1Char(' '), 1));
    // At x = 2 the click lands before the first character, so Edit12 ends with its caret at 0 and
    // nothing selected, which Describe gives as "Edit12|0".
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(2, control->height() / 2));
  } else {
    Press(&form, step);
  }
}

QStringList Repeat(const QString& step, int times) {
  QStringList steps;
  for (int i = 0; i < times; ++i) steps.append(step);
  return steps;
}

}  // namespace

// Qt Test runs a slot once for each row that its _data partner adds. Every test function builds
// its own form, so neither focus nor page carries over from one row to the next.
class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void keys_data();
  void keys();
  void noAcceleratorsAndNoDefaultButton();
  void focusComesBackWhenTheWindowIsActivatedAgain();
  void arrowsOnAPage_data();
  void arrowsOnAPage();
  void heldCtrlTabKeepsCycling();
};

// Each row needs as many focus entries as steps, because keys() records one description after
// every step and compares the whole lists.
void KeyboardTest::keys_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QStringList>("focus");    // after each step
  QTest::addColumn<QStringList>("pressed");  // the buttons pressed, in order

  // The stops in Tab order, starting after the tab strip, which has the focus at the start, and
  // ending on it again. A filled field is entered with its text selected; an empty one can only
  // show its caret, hence "Edit14|0".
  const QStringList axial = {"Edit8[650]",   "Edit9[2]", "Edit10[95]",    "Edit11[70]",
                             "Edit12[5000]", "Edit14|0", "Button3",       "Button4",
                             "Edit15|0",     "Edit13|0", "PageControl1@1"};
  const QStringList torsion = {"Edit1[82]",  "Edit2[35]", "Edit3[5000]", "Button1",       "Button2",
                               "Edit5[650]", "BitBtn1",   "Edit6[2]",    "PageControl1@0"};
  // The same cycle the other way round. The strip still comes last, since both directions start
  // from it, so this is not simply the list above reversed.
  QStringList axialBack = {"Edit13|0", "Edit15|0",     "Button4",       "Button3",
                           "Edit14|0", "Edit12[5000]", "Edit11[70]",    "Edit10[95]",
                           "Edit9[2]", "Edit8[650]",   "PageControl1@1"};
  QStringList torsionBack = {"Edit6[2]",    "BitBtn1",   "Edit5[650]", "Button2",       "Button1",
                             "Edit3[5000]", "Edit2[35]", "Edit1[82]",  "PageControl1@0"};
  // Ctrl+Tab on the strip changes the page but leaves the focus on the strip, so four Tabs are
  // needed from there to reach Button1. The two lists must stay the same length, as rows append
  // their own steps and results to them.
  const QStringList toButton1 = {"Ctrl+Tab", "Tab", "Tab", "Tab", "Tab"};
  const QStringList atButton1 = {"PageControl1@0", "Edit1[82]", "Edit2[35]", "Edit3[5000]",
                                 "Button1"};
  // Seven Tabs from the strip of the axial page end on Button3, the seventh entry of its cycle.
  const QStringList toButton3 = Repeat("Tab", 7);
  const QStringList atButton3 = axial.mid(0, 7);

  // With no steps, the row rests on the check of the first focus in keys() and on no button having
  // been pressed.
  QTest::newRow("at start the focus is on the tab strip of the axial page")
      << QStringList() << QStringList() << QStringList();
  QTest::newRow("Tab from the tab strip selects Edit8")
      << QStringList{"Tab"} << QStringList{"Edit8[650]"} << QStringList();
  QTest::newRow("Shift+Tab from the tab strip selects Edit13")
      << QStringList{"Shift+Tab"} << QStringList{"Edit13|0"} << QStringList();
  QTest::newRow("the axial page's tab cycle") << Repeat("Tab", 11) << axial << QStringList();
  QTest::newRow("the axial page's tab cycle backwards")
      << Repeat("Shift+Tab", 11) << axialBack << QStringList();
  QTest::newRow("the torsion page's tab cycle passes over the disabled Edit4 and Edit7")
      << QStringList{"Ctrl+Tab"} + Repeat("Tab", 9) << QStringList{"PageControl1@0"} + torsion
      << QStringList();
  QTest::newRow("the torsion page's tab cycle backwards")
      << QStringList{"Ctrl+Tab"} + Repeat("Shift+Tab", 9)
      << QStringList{"PageControl1@0"} + torsionBack << QStringList();
  QTest::newRow("Ctrl+Tab from Edit8 selects Edit1, and back Edit8")
      << QStringList{"Tab", "Ctrl+Tab", "Ctrl+Tab"}
      << QStringList{"Edit8[650]", "Edit1[82]", "Edit8[650]"} << QStringList();
  // Edit9 was the last field on the axial page and Edit2 on the torsion page, yet the returns give
  // Edit8 and Edit1. With two pages, Ctrl+Shift+Tab leads to the same page as Ctrl+Tab.
  QTest::newRow("a page change ends on the first field, not the one last focused there")
      << QStringList{"Tab", "Tab", "Ctrl+Tab", "Tab", "Ctrl+Shift+Tab", "Ctrl+Shift+Tab"}
      << QStringList{"Edit8[650]", "Edit9[2]", "Edit1[82]", "Edit2[35]", "Edit8[650]", "Edit1[82]"}
      << QStringList();
  QTest::newRow("Ctrl+Tab from a button selects the other page's first field")
      << toButton3 + QStringList{"Ctrl+Tab"} << atButton3 + QStringList{"Edit1[82]"}
      << QStringList();
  QTest::newRow("Ctrl+Tab on the tab strip keeps the focus there")
      << QStringList{"Ctrl+Tab", "Ctrl+Tab", "Ctrl+Shift+Tab"}
      << QStringList{"PageControl1@0", "PageControl1@1", "PageControl1@0"} << QStringList();
  QTest::newRow("the tab strip's arrows change the page and keep the focus there")
      << QStringList{"Left", "Right"} << QStringList{"PageControl1@0", "PageControl1@1"}
      << QStringList();
  QTest::newRow("Ctrl+PageUp and Ctrl+PageDown change no page")
      << QStringList{"Tab", "Ctrl+PgUp", "Ctrl+PgDown"}
      << QStringList{"Edit8[650]", "Edit8[650]", "Edit8[650]"} << QStringList();
  QTest::newRow("a click on the other tab moves the focus from a field to Edit1")
      << QStringList{"Tab", "Tab", "click tab 0"}
      << QStringList{"Edit8[650]", "Edit9[2]", "Edit1[82]"} << QStringList();
  // Leaving Edit12 and coming back by key selects all of its text, so the caret position from the
  // click is not kept.
  QTest::newRow("a click on a field leaves the caret where clicked")
      << QStringList{"click Edit12", "Tab", "Shift+Tab"}
      << QStringList{"Edit12|0", "Edit14|0", "Edit12[5000]"} << QStringList();
  QTest::newRow("Right on Button1 passes over the disabled Edit4 to Button2")
      << toButton1 + QStringList{"Right"} << atButton1 + QStringList{"Button2"} << QStringList();
  QTest::newRow("Left on Button1 selects Edit3")
      << toButton1 + QStringList{"Left"} << atButton1 + QStringList{"Edit3[5000]"} << QStringList();
  QTest::newRow("Down and Up on a button move like Right and Left")
      << toButton3 + QStringList{"Down", "Up", "Up"}
      << atButton3 + QStringList{"Button4", "Button3", "Edit14|0"} << QStringList();
  QTest::newRow("Right on Button4 goes on to Edit15")
      << Repeat("Tab", 8) + QStringList{"Right"} << axial.mid(0, 8) + QStringList{"Edit15|0"}
      << QStringList();
  // Left on the selected "650" goes to caret 2, one before the end, and not to the start of the
  // selection; Right then gives 3.
  QTest::newRow("arrows in a field move its caret")
      << QStringList{"Tab", "Left", "Right"} << QStringList{"Edit8[650]", "Edit8|2", "Edit8|3"}
      << QStringList();
  QTest::newRow("Enter on a button presses it")
      << toButton3 + QStringList{"Return"} << atButton3 + QStringList{"Button3"}
      << QStringList{"Button3"};
  QTest::newRow("Enter of the keypad on a button presses it")
      << toButton3 + QStringList{"Enter"} << atButton3 + QStringList{"Button3"}
      << QStringList{"Button3"};
  QTest::newRow("Space on a button presses it")
      << toButton3 + QStringList{"Space"} << atButton3 + QStringList{"Button3"}
      << QStringList{"Button3"};
  // The second Button2 in the focus list is the step for Return: pressing the button leaves the
  // focus on it.
  QTest::newRow("Enter on Button2 presses it")
      << toButton1 + QStringList{"Tab", "Return"} << atButton1 + QStringList{"Button2", "Button2"}
      << QStringList{"Button2"};
  QTest::newRow("Shift+Enter, Ctrl+Enter and Alt+Enter on a button press nothing")
      << toButton3 + QStringList{"Shift+Return", "Ctrl+Return", "Alt+Return"}
      << atButton3 + QStringList{"Button3", "Button3", "Button3"} << QStringList();
  QTest::newRow("Alt+Space and Alt+Right on a button do nothing")
      << toButton3 + QStringList{"Alt+Space", "Alt+Right"}
      << atButton3 + QStringList{"Button3", "Button3"} << QStringList();
  QTest::newRow("Enter in a field presses nothing")
      << QStringList{"Tab", "Return", "Enter"}
      << QStringList{"Edit8[650]", "Edit8[650]", "Edit8[650]"} << QStringList();
  QTest::newRow("Enter on the tab strip presses nothing")
      << QStringList{"Return"} << QStringList{"PageControl1@1"} << QStringList();
  // Esc is tried on the strip, in a field and on a button. The ten steps match ten results: three
  // up to the second Esc, six Tabs from Edit9 to Button3, and Button3 once more.
  QTest::newRow("Esc presses nothing")
      << QStringList{"Escape", "Tab", "Escape"} + Repeat("Tab", 6) + QStringList{"Escape"}
      << QStringList{"PageControl1@1", "Edit8[650]", "Edit8[650]"} + atButton3.mid(1) +
             QStringList{"Button3"}
      << QStringList();
}

// Plays a row's steps on a fresh form, noting the focus after each one and, through the clicked
// signals, which buttons were really pressed.
void KeyboardTest::keys() {
  QFETCH(QStringList, steps);
  QFETCH(QStringList, focus);
  QFETCH(QStringList, pressed);
  TForm1 form;
  QStringList presses;
  for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
    connect(button, &QAbstractButton::clicked, &form,
            [&presses, button] { presses.append(button->objectName()); });
  }
  form.show();
  // The window must be active first: Describe reads the application's focus widget and would say
  // "nothing" without one.
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QCOMPARE(Describe(&form), QStringLiteral("PageControl1@1"));

  QStringList seen;
  for (const QString& step : steps) {
    Step(form, step);
    seen.append(Describe(&form));
    // Describe sees only the focused control, so a field that kept its selection after losing the
    // focus would go unnoticed without this check after every step.
    QCOMPARE(keys_test::UnfocusedSelections(&form), QStringList());
  }
  // The lists are compared after the loop, so that all steps have been played by then, including
  // those after a wrong one.
  QCOMPARE(seen, focus);
  QCOMPARE(presses, pressed);
}

// In Qt an "&" in a button's or tab's text makes an Alt shortcut, and a default or auto-default
// button can take Enter while the focus is elsewhere in a dialog. Neither may exist here.
void KeyboardTest::noAcceleratorsAndNoDefaultButton() {
  TForm1 form;
  for (QPushButton* button : form.findChildren<QPushButton*>()) {
    QVERIFY2(!button->text().contains(QLatin1Char('&')), qPrintable(button->objectName()));
    QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
  }
  for (int i = 0; i < form.ui.PageControl1->count(); ++i) {
    QVERIFY(!form.ui.PageControl1->tabText(i).contains(QLatin1Char('&')));
  }
}

// Another window takes the activation and gives it back: the focus comes back to Edit9 with its
// selection, which does not show meanwhile.
void KeyboardTest::focusComesBackWhenTheWindowIsActivatedAgain() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  // Two Tabs go to the second field, so that coming back to the right place cannot be confused
  // with starting again at the first one.
  Press(&form, "Tab");
  Press(&form, "Tab");
  QCOMPARE(Describe(&form), QStringLiteral("Edit9[2]"));

  QWidget other;
  other.setGeometry(0, 0, 50, 50);
  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  // This is checked while the other window is active; afterwards the selection is expected again,
  // so it has to be restored and not merely left alone.
  QVERIFY(!form.ui.Edit9->hasSelectedText());

  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QCOMPARE(Describe(&form), QStringLiteral("Edit9[2]"));
}

// The arrow keys on a form of its own: a button that is no tab stop still takes the focus from
// the arrows, a disabled one never does, and the arrows wrap within the page.
void KeyboardTest::arrowsOnAPage_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QStringList>("focus");
  QTest::newRow("at start the first tab stop") << QStringList() << QStringList();
  // From First, Right goes to Skipped; the next Right passes over Disabled and ends in Last, an
  // empty field, hence "Last|0".
  QTest::newRow("Right reaches a button that is no tab stop")
      << QStringList{"Right", "Right"} << QStringList{"Skipped", "Last|0"};
  QTest::newRow("Left from the first control wraps to the last")
      << QStringList{"Left"} << QStringList{"Last|0"};
  QTest::newRow("Tab passes over the button that is no tab stop and the disabled one")
      << QStringList{"Tab", "Tab"} << QStringList{"Last|0", "First"};
}

// The controls are made in the order First, Skipped, Disabled, Last, which is the order that the
// rows expect from Tab and the arrows. They belong to the form through their parents and are
// deleted with it.
void KeyboardTest::arrowsOnAPage() {
  QFETCH(QStringList, steps);
  QFETCH(QStringList, focus);
  QWidget form;
  form.setObjectName("Form");
  auto* page = new QWidget(&form);
  page->setObjectName("Page");
  auto* first = new QPushButton("first", page);
  first->setObjectName("First");
  auto* skipped = new QPushButton("skipped", page);
  skipped->setObjectName("Skipped");
  // Qt::ClickFocus leaves out Tab focus but keeps the button able to take the focus, which sets it
  // apart from the disabled one.
  skipped->setFocusPolicy(Qt::ClickFocus);
  auto* disabled = new QPushButton("disabled", page);
  disabled->setObjectName("Disabled");
  disabled->setEnabled(false);
  auto* last = new QLineEdit(page);
  last->setObjectName("Last");
  platform::InstallFormBehaviour(&form);
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  // Each row's steps count from First, so a different first focus would shift every result.
  QCOMPARE(Describe(&form), QStringLiteral("First"));

  QStringList seen;
  for (const QString& step : steps) {
    Press(&form, step);
    seen.append(Describe(&form));
  }
  QCOMPARE(seen, focus);
}

// A held Ctrl+Tab repeats and goes on wrapping round the pages, as a single press does (Qt's own
// tab widget stops at the last page on a repeat).
void KeyboardTest::heldCtrlTabKeepsCycling() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  form.ui.PageControl1->setCurrentIndex(0);
  form.ui.Edit1->setFocus();
  // Starting at page 0, the second press is the one that matters: it comes on the last page, 1,
  // and has to wrap to 0.
  for (const int page : {1, 0, 1}) {
    // The last argument marks the event as an auto-repeat, which is why it is built by hand and
    // not sent through Press, whose key clicks are single presses.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier, QString(), true);
    // The focus widget is asked for anew each time, since a page change moves the focus to another
    // field. sendEvent delivers at once and does not take ownership, so the event can live on the
    // stack and the page can be compared right after.
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QCOMPARE(form.ui.PageControl1->currentIndex(), page);
  }
}

YINGLI_WINDOW_TEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"

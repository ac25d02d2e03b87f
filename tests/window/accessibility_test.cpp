// What a screen reader finds in the window, through Qt's accessibility interfaces: the window
// read as a window by its caption, each edit field named by the label that captions it and the
// unit beside it, each button by its caption, and the verdict read as its text, which changes
// with it. Nothing on the screen changes for it.

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include "platform/help/hint_controller.h"
#include "window_test_support.h"
#include "yingli/form1.h"

namespace {

QAccessibleInterface* Accessible(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  if (!accessible) qFatal("no accessible interface for %s", qPrintable(widget->objectName()));
  return accessible;
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void windowIsReadAsAWindow();
  void fieldNames_data();
  void fieldNames();
  void namingLabelsStandBesideTheirFields();
  void buttonNames_data();
  void buttonNames();
  void verdictIsReadAsItsText();
  void selectedTabIsSelected();
  void hintWindowIsAToolTip();
};

void AccessibilityTest::windowIsReadAsAWindow() {
  TForm1 form;
  form.show();
  QAccessibleInterface* window = Accessible(&form);
  QCOMPARE(window->role(), QAccessible::Window);
  QCOMPARE(window->text(QAccessible::Name), QStringLiteral("轴的应力校核"));
  QCOMPARE(window->childCount(), 1);
  QCOMPARE(window->child(0)->object(), form.ui.PageControl1);
}

void AccessibilityTest::fieldNames_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("name");
  const char* const rows[][2] = {
      {"Edit1", "圆截面外径D (mm)"},
      {"Edit2", "圆截面内径d (mm)"},
      {"Edit3", "所受扭矩 (N·m)"},
      {"Edit4", "最大扭转切应力 (MPa)"},
      {"Edit5", "材料屈服强度 (MPa)"},
      {"Edit6", "安全系数"},
      {"Edit7", "许用扭转切应力 (MPa)"},
      {"Edit8", "材料屈服强度 (MPa)"},
      {"Edit9", "安全系数"},
      {"Edit10", "轴的外径 (mm)"},
      {"Edit11", "轴的内径 (mm)"},
      {"Edit12", "所受拉压力 (N)"},
      {"Edit13", "当前应力 (MPa)"},
      {"Edit14", "许用拉压力 (N)"},
      {"Edit15", "许用拉压力 (kgf)"},
  };
  for (const auto& row : rows) {
    const QString rule = QStringLiteral("%1 is read as %2").arg(row[0], QString::fromUtf8(row[1]));
    QTest::newRow(rule.toUtf8()) << row[0] << QString::fromUtf8(row[1]);
  }
}

// The disabled result fields are named too: a screen reader reads them although they take no
// focus. Typing does not rename a field.
void AccessibilityTest::fieldNames() {
  QFETCH(QString, field);
  QFETCH(QString, name);
  TForm1 form;
  form.show();
  auto* edit = form.findChild<QLineEdit*>(field);
  QAccessibleInterface* accessible = Accessible(edit);
  QCOMPARE(accessible->role(), QAccessible::EditableText);
  QCOMPARE(accessible->text(QAccessible::Name), name);
  if (edit->isEnabled()) {
    window_test::ShowPage(form.ui.PageControl1, edit->parentWidget() == form.ui.TabSheet1 ? 0 : 1);
    edit->setText(QStringLiteral("<b>x</b> %1"));
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("<b>x</b> %1"));
  }
}

// The names are the texts of the labels a sighted user reads the field by: the caption left of
// the field on its row, and the unit right of it where there is one. The kgf field's caption is
// its row's: "许用拉压力 [N] ≈ [kgf]".
void AccessibilityTest::namingLabelsStandBesideTheirFields() {
  TForm1 form;
  for (QLineEdit* edit : form.findChildren<QLineEdit*>()) {
    if (!edit->objectName().startsWith(QLatin1String("Edit"))) continue;
    const QString name = edit->accessibleName();
    const qsizetype open = name.indexOf(QLatin1String(" ("));
    const QString caption = open < 0 ? name : name.left(open);
    const QString unit = open < 0 ? QString() : name.mid(open + 2).chopped(1);
    const QRect field = edit->geometry();
    bool captionBeside = false;
    bool unitBeside = unit.isEmpty();
    for (const QLabel* label : edit->parentWidget()->findChildren<QLabel*>()) {
      const QRect at = label->geometry();
      if (at.top() >= field.bottom() || field.top() >= at.bottom()) continue;
      if (label->text() == caption && at.left() < field.left()) captionBeside = true;
      if (label->text() == unit && at.left() > field.center().x()) unitBeside = true;
    }
    QVERIFY2(captionBeside, qPrintable(edit->objectName()));
    QVERIFY2(unitBeside, qPrintable(edit->objectName()));
  }
}

void AccessibilityTest::buttonNames_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("name");
  QTest::newRow("开始计算 is read as its caption") << "Button1"
                                                   << "开始计算";
  QTest::newRow("清  空 is read as the word, without the blanks") << "Button2"
                                                                  << "清空";
  QTest::newRow("the close-kind button is read as its caption, not its kind") << "BitBtn1"
                                                                              << "退出";
  QTest::newRow("计算 is read as its caption") << "Button3"
                                               << "计算";
  QTest::newRow("退出 is read as its caption") << "Button4"
                                               << "退出";
}

void AccessibilityTest::buttonNames() {
  QFETCH(QString, button);
  QFETCH(QString, name);
  TForm1 form;
  form.show();
  QAccessibleInterface* accessible = Accessible(form.findChild<QPushButton*>(button));
  QCOMPARE(accessible->role(), QAccessible::Button);
  QCOMPARE(accessible->text(QAccessible::Name), name);
  QVERIFY(accessible->actionInterface());
  QVERIFY(accessible->actionInterface()->actionNames().contains(
      QAccessibleActionInterface::pressAction()));
}

// The verdict's colour says the same as its text; the text is what a screen reader gets, and
// it follows each new verdict.
void AccessibilityTest::verdictIsReadAsItsText() {
  TForm1 form;
  form.show();
  window_test::ShowPage(form.ui.PageControl1, 0);
  QAccessibleInterface* verdict = Accessible(form.ui.Label15);
  QCOMPARE(verdict->role(), QAccessible::StaticText);
  QCOMPARE(verdict->text(QAccessible::Name), QString());

  QTest::mouseClick(form.ui.Button1, Qt::LeftButton);
  QCOMPARE(verdict->text(QAccessible::Name), QStringLiteral("设计参数安全"));

  window_test::Type(form.ui.Edit5, QStringLiteral("-650"));
  QTest::mouseClick(form.ui.Button1, Qt::LeftButton);
  QCOMPARE(verdict->text(QAccessible::Name), QStringLiteral("设计参数不安全"));

  QTest::mouseClick(form.ui.Button2, Qt::LeftButton);
  QCOMPARE(verdict->text(QAccessible::Name), QString());
}

// The tab of the page that shows is SELECTED, the other not; pressing a tab selects it.
void AccessibilityTest::selectedTabIsSelected() {
  TForm1 form;
  form.show();
  QAccessibleInterface* strip = Accessible(form.ui.PageControl1->findChild<QTabBar*>());
  QCOMPARE(strip->role(), QAccessible::PageTabList);
  QCOMPARE(strip->childCount(), 2);
  QAccessibleInterface* torsion = strip->child(0);
  QAccessibleInterface* axial = strip->child(1);
  QCOMPARE(torsion->role(), QAccessible::PageTab);
  QCOMPARE(torsion->text(QAccessible::Name), QStringLiteral("轴的扭转应力"));
  QCOMPARE(axial->text(QAccessible::Name), QStringLiteral("轴的拉压应力"));
  QCOMPARE(strip->indexOfChild(axial), 1);
  QVERIFY(axial->state().selected && axial->state().selectable);
  QVERIFY(!torsion->state().selected && torsion->state().selectable);

  torsion->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QCOMPARE(form.ui.PageControl1->currentIndex(), 0);
  QVERIFY(torsion->state().selected);
  QVERIFY(!axial->state().selected);
  QVERIFY(form.ui.TabSheet1->isVisible());
}

// The hint window reads as a tool tip, named by the text it shows.
void AccessibilityTest::hintWindowIsAToolTip() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  platform::HintController* hints = platform::HintController::instance();
  QTest::mouseMove(form.ui.Label2, form.ui.Label2->rect().center());
  hints->showHint();
  QVERIFY(hints->hintWindow() && hints->hintWindow()->isVisible());
  QAccessibleInterface* hint = Accessible(hints->hintWindow());
  QCOMPARE(hint->role(), QAccessible::ToolTip);
  QCOMPARE(hint->text(QAccessible::Name), QStringLiteral("这是一个校核空心轴的扭转剪切应力的程序"));
  QVERIFY(!hint->state().invisible);
  hints->cancelHint();
}

YINGLI_WINDOW_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

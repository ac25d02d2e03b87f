// The model of a form, on a small form of its own: which widgets are controls, their tab order,
// and the properties controls inherit from their parents.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "platform/form/form_model.h"
#include "window_test_support.h"

namespace {

// Two pages; on the first a label, two fields and a button, its tab order not that of creation.
struct Fixture {
  QWidget form;
  QTabWidget* pages = Add<QTabWidget>(&form, "Pages");
  QWidget* first = Add<QWidget>(nullptr, "First");
  QWidget* second = Add<QWidget>(nullptr, "Second");
  QLabel* label = Add<QLabel>(first, "Label");
  QLineEdit* edit1 = Add<QLineEdit>(first, "Edit1");
  QLineEdit* edit2 = Add<QLineEdit>(first, "Edit2");
  QPushButton* button = Add<QPushButton>(first, "Button");
  QLineEdit* unnamed = Add<QLineEdit>(first, "");

  Fixture() {
    pages->addTab(first, "1");
    pages->addTab(second, "2");
    QWidget::setTabOrder(edit2, edit1);
    QWidget::setTabOrder(edit1, button);
  }

  template <class Widget>
  static Widget* Add(QWidget* parent, const char* name) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
  }
};

QStringList Names(const QList<QWidget*>& widgets) {
  QStringList names;
  for (const QWidget* widget : widgets) names.append(widget->objectName());
  return names;
}

}  // namespace

class FormModelTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsAreTheFormsOwnWidgets();
  void tabOrderIsQtsFocusChain();
  void inheritedProperty();
};

// Qt's parts are no controls, a part's named parts neither (the tab strip's scroll buttons).
void FormModelTest::controlsAreTheFormsOwnWidgets() {
  Fixture f;
  QStringList controls = Names(platform::FormControls(&f.form));
  controls.sort();
  QCOMPARE(controls,
           QStringList({"Button", "Edit1", "Edit2", "First", "Label", "Pages", "Second"}));
  QTabBar* strip = f.pages->tabBar();
  QVERIFY(!platform::IsControl(strip));
  QCOMPARE(platform::ControlOf(strip), f.pages);
  QCOMPARE(platform::PageControlOf(f.second), f.pages);
  QCOMPARE(platform::PageControlOf(f.edit1), nullptr);
  QCOMPARE(platform::ParentControl(f.first), f.pages);
}

void FormModelTest::tabOrderIsQtsFocusChain() {
  Fixture f;
  QCOMPARE(Names(platform::ChildControls(f.first)),
           QStringList({"Label", "Edit2", "Edit1", "Button"}));
  f.form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.form));
  QCOMPARE(platform::FirstFocusable(f.first), f.edit2);
  f.edit2->setEnabled(false);
  QCOMPARE(platform::FirstFocusable(f.first), f.edit1);
  f.pages->setFocusPolicy(Qt::ClickFocus);
  QCOMPARE(platform::FirstFocusable(&f.form), f.edit1);
}

void FormModelTest::inheritedProperty() {
  Fixture f;
  const auto nonEmpty = [](const QVariant& value) { return !value.toString().isEmpty(); };
  QVERIFY(!platform::InheritedProperty(f.edit1, "hint").isValid());
  f.form.setProperty("hint", "form");
  f.first->setProperty("hint", "");
  QCOMPARE(platform::InheritedProperty(f.edit1, "hint"), QVariant(""));
  QCOMPARE(platform::InheritedProperty(f.edit1, "hint", nonEmpty), QVariant("form"));
  f.edit1->setProperty("hint", "own");
  QCOMPARE(platform::InheritedProperty(f.edit1, "hint", nonEmpty), QVariant("own"));
  QCOMPARE(platform::InheritedProperty(f.edit2, "hint", nonEmpty), QVariant("form"));
}

YINGLI_WINDOW_TEST_MAIN(FormModelTest)
#include "form_model_test.moc"

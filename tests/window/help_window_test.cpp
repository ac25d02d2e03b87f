// The built-in help: F1 anywhere opens one help window of its own, built on the first F1, with
// the page headings, the formulas as computed and every error message; Esc closes it; a second
// F1 brings the open one to the front; no file is opened, whatever stands in the working
// directory under the requested name.

#include <QAccessible>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include "keys_support.h"
#include "numeric/errors.h"
#include "numeric/numeric.h"
#include "platform/help/help_key.h"
#include "platform/help/help_window.h"
#include "window_test_support.h"
#include "yingli/form1.h"

namespace {

QList<platform::HelpWindow*> HelpWindows() {
  QList<platform::HelpWindow*> found;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* help = qobject_cast<platform::HelpWindow*>(window)) found.append(help);
  }
  return found;
}

platform::HelpWindow* OpenHelpWindow() {
  const QList<platform::HelpWindow*> windows = HelpWindows();
  return windows.size() == 1 && windows[0]->isVisible() ? windows[0] : nullptr;
}

// Counts what is handed to the desktop to open.
class OpenedUrls : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> urls;

 public slots:
  void open(const QUrl& url) { urls.append(url); }
};

QString BoxText(const numeric::Exception& error) {
  return QString::fromStdString(numeric::ErrorBoxText(error.Message()));
}

}  // namespace

class HelpWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void builtOnTheFirstF1Only();
  void f1FromEachPage_data();
  void f1FromEachPage();
  void f1TwiceGivesOneWindow();
  void noFileIsOpened();
  void selectableCopyableAndRead();
};

void HelpWindowTest::builtOnTheFirstF1Only() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QVERIFY(HelpWindows().isEmpty());
  keys_test::Press(&form, "F1");
  QVERIFY(OpenHelpWindow());
  OpenHelpWindow()->close();
}

void HelpWindowTest::f1FromEachPage_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QString>("focus");
  QTest::newRow("the tab strip of the axial page") << QStringList() << "PageControl1@1";
  QTest::newRow("a field of the axial page") << QStringList{"Tab"} << "Edit8[650]";
  QTest::newRow("a field of the torsion page") << QStringList{"Tab", "Ctrl+Tab"} << "Edit1[82]";
  QTest::newRow("a button of the torsion page")
      << QStringList{"Tab", "Ctrl+Tab", "Tab", "Tab", "Tab"} << "Button1";
}

// The help window: its caption, not modal, the headings and formula lines, every error
// message as the box shows it; Esc closes it and the focus is back in the form.
void HelpWindowTest::f1FromEachPage() {
  QFETCH(QStringList, steps);
  QFETCH(QString, focus);
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  for (const QString& step : steps) keys_test::Press(&form, step);
  QCOMPARE(keys_test::Describe(&form), focus);

  keys_test::Press(&form, "F1");
  platform::HelpWindow* help = OpenHelpWindow();
  QVERIFY(help);
  QCOMPARE(help->windowTitle(), QStringLiteral("轴的应力校核 - 帮助"));
  QVERIFY(!help->isModal());
  QVERIFY(!QApplication::activeModalWidget());
  QVERIFY(!help->isAncestorOf(&form) && !form.isAncestorOf(help));
  const QString text = help->text()->toPlainText();
  const QStringList lines = {
      "一、轴的扭转应力",
      "二、轴的拉压应力",
      "三、数字格式",
      "四、错误信息",
      "五、按键",
      "圆截面外径D（mm，82）",
      "所受拉压力 F（N，5000；拉力为正，压力为负）",
      "α = d/D",
      "W_p = π·D³·(1−α⁴)/16，本页 π 取 3.1415926",
      "τ_max = T/W_p，除以 10⁶ 得 MPa",
      "[τ] = σs/(2n)",
      "A = π(D²−d²)/4（mm²）",
      "σ = F/A（MPa）",
      "[F] = σs/n·A（N）",
      "[F]/10",
      "负扭矩（反向扭转）按其绝对值判断",
      "最多 15 位有效数字",
      "Ctrl+Tab",
      BoxText(numeric::EConvertError("…")),
      BoxText(numeric::EZeroDivide()),
      BoxText(numeric::EInvalidOp()),
      BoxText(numeric::EOverflow()),
  };
  for (const QString& line : lines) QVERIFY2(text.contains(line), qPrintable(line));
  QCOMPARE(text.count(QChar::ObjectReplacementCharacter), 1);  // the figure

  help->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(help));
  keys_test::Press(help, "Escape");
  QVERIFY(!help->isVisible());
  QVERIFY(form.isVisible());
}

// The second F1 sends no second request and builds no second window: the open one comes to
// the front.
void HelpWindowTest::f1TwiceGivesOneWindow() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  const int sentBefore = platform::ApplicationHelpViewer().requestsSent();
  keys_test::Press(&form, "F1");
  platform::HelpWindow* help = OpenHelpWindow();
  QVERIFY(help);
  QVERIFY(QTest::qWaitForWindowActive(help));
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  keys_test::Press(&form, "F1");
  QCOMPARE(HelpWindows().size(), 1);
  QCOMPARE(OpenHelpWindow(), help);
  QVERIFY(QTest::qWaitForWindowActive(help));
  QCOMPARE(platform::ApplicationHelpViewer().requestsSent(), sentBefore + 1);
  help->close();
}

// A file of the requested name in the working directory stays closed.
void HelpWindowTest::noFileIsOpened() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  QFile file(dir.filePath(QStringLiteral("d:\\121.txt")));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("not a help file\n");
  file.close();
  const QString previous = QDir::currentPath();
  QVERIFY(QDir::setCurrent(dir.path()));
  OpenedUrls opened;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");

  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  keys_test::Press(&form, "F1");
  QVERIFY(OpenHelpWindow());
  QCOMPARE(platform::ApplicationHelpViewer().lastRequest().file, QStringLiteral("d:\\121.txt"));
  QCOMPARE(opened.urls, QList<QUrl>());
  OpenHelpWindow()->close();

  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  QDir::setCurrent(previous);
}

// The help can be selected and copied, and a screen reader reads it as text.
void HelpWindowTest::selectableCopyableAndRead() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  keys_test::Press(&form, "F1");
  platform::HelpWindow* help = OpenHelpWindow();
  QVERIFY(help);
  QVERIFY(QTest::qWaitForWindowActive(help));
  QVERIFY(help->text()->hasFocus());
  keys_test::Press(help, "Ctrl+A");
  keys_test::Press(help, "Ctrl+C");
  QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("W_p = π·D³·(1−α⁴)/16")));

  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(help->text());
  QVERIFY(accessible && accessible->textInterface());
  QAccessibleTextInterface* text = accessible->textInterface();
  QVERIFY(text->text(0, text->characterCount()).contains(QStringLiteral("τ_max = T/W_p")));
  QVERIFY(accessible->state().readOnly);
  help->close();
}

YINGLI_WINDOW_TEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"

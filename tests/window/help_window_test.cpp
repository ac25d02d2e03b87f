// The program's help: F1 anywhere opens one help window of its own, a frame to the desktop and to
// screen readers, at the section of the page in use, built on the first F1; its defaults and
// names are the form's; its formulas are typeset as computed; every error example it gives
// happens; a second F1 restores and raises it; Esc closes it; no file is opened, whatever stands
// in the working directory under the requested name.

#include <QAccessible>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextTable>
#include <QUrl>

#include "keys_support.h"
#include "numeric/decimal_mark.h"
#include "platform/help/help_key.h"
#include "window_test_support.h"
#include "yingli/form1.h"
#include "yingli/help/help_window.h"

namespace {

QList<help::HelpWindow*> HelpWindows() {
  QList<help::HelpWindow*> found;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* help = qobject_cast<help::HelpWindow*>(window)) found.append(help);
  }
  return found;
}

help::HelpWindow* OpenHelpWindow() {
  const QList<help::HelpWindow*> windows = HelpWindows();
  return windows.size() == 1 && windows[0]->isVisible() ? windows[0] : nullptr;
}

// The form shown and active, after the steps.
void Start(TForm1* form, const QStringList& steps = {}) {
  form->show();
  QVERIFY(QTest::qWaitForWindowActive(form));
  for (const QString& step : steps) keys_test::Press(form, step);
}

// F1 in the form; the help window that shows, active.
help::HelpWindow* PressF1(TForm1* form) {
  form->activateWindow();
  if (!QTest::qWaitForWindowActive(form)) return nullptr;
  keys_test::Press(form, "F1");
  help::HelpWindow* help = OpenHelpWindow();
  return help && QTest::qWaitForWindowActive(help) ? help : nullptr;
}

// The text of the paragraph at the top of the help's view, where the caret must stand too.
QString TopParagraph(help::HelpWindow* help) {
  const QString top = help->text()->cursorForPosition(QPoint(8, 8)).block().text();
  return help->text()->textCursor().block().text() == top ? top : QStringLiteral("(caret away)");
}

// The rows of the help's input tables (those headed 输入框) without the symbol column:
// caption, unit, default.
QList<QStringList> InputRows(QTextDocument* document) {
  QList<QStringList> rows;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    auto* table = qobject_cast<QTextTable*>(QTextCursor(block).currentTable());
    if (!table || QTextCursor(block) != table->cellAt(0, 0).firstCursorPosition() ||
        table->cellAt(0, 0).firstCursorPosition().block().text() != QStringLiteral("输入框")) {
      continue;
    }
    for (int row = 1; row < table->rows(); ++row) {
      QStringList cells;
      for (int column : {0, 2, 3}) {
        cells << table->cellAt(row, column).firstCursorPosition().block().text();
      }
      rows << cells;
    }
  }
  return rows;
}

// Counts what is handed to the desktop to open.
class OpenedUrls : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> urls;

 public slots:
  void open(const QUrl& url) { urls.append(url); }
};

using Inputs = QList<QPair<QString, QString>>;  // field name, text

}  // namespace

class HelpWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void builtOnTheFirstF1Only();
  void theFigurePaintsWithoutAWarning();
  void aFrameOfItsOwnThatEscCloses();
  void opensAtTheSectionOfThePageInUse_data();
  void opensAtTheSectionOfThePageInUse();
  void aSecondF1RestoresAndRaisesIt();
  void everyDefaultAndNameIsTheForms();
  void headingsAndFormulasAsComputed();
  void everyErrorExampleHappens_data();
  void everyErrorExampleHappens();
  void theVerdictsAreTheWindows();
  void numbersWithTheDecimalMarkInUse_data();
  void numbersWithTheDecimalMarkInUse();
  void noFileIsOpened();
};

void HelpWindowTest::builtOnTheFirstF1Only() {
  TForm1 form;
  Start(&form);
  QVERIFY(HelpWindows().isEmpty());
  help::HelpWindow* help = PressF1(&form);
  QVERIFY(help);
  help->close();
}

// The help's text is set in pixels, so its font has no point size: the figure's letters scale
// whichever size the font has, and the help paints without a warning.
void HelpWindowTest::theFigurePaintsWithoutAWarning() {
  TForm1 form;
  Start(&form);
  help::HelpWindow* help = PressF1(&form);
  QVERIFY(help);
  QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
  QTextDocument* document = help->text()->document();
  QImage image(document->size().toSize(), QImage::Format_RGB32);
  QPainter painter(&image);
  document->drawContents(&painter);
  painter.end();
  help->close();
}

// A main window of its own, not the form's child, not modal, with its caption; its one control
// is the text, a read-only text to a screen reader, which the user can select and copy.
void HelpWindowTest::aFrameOfItsOwnThatEscCloses() {
  TForm1 form;
  Start(&form);
  help::HelpWindow* help = PressF1(&form);
  QVERIFY(help);
  QVERIFY(help->isWindow());
  QVERIFY(!help->parentWidget());
  QCOMPARE(help->windowTitle(), QStringLiteral("轴的应力校核 - 帮助"));
  QVERIFY(!help->isModal());
  QVERIFY(!QApplication::activeModalWidget());
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(help);
  QVERIFY(window);
  QCOMPARE(window->role(), QAccessible::Window);
  QCOMPARE(window->text(QAccessible::Name), help->windowTitle());
  QAccessibleInterface* text = QAccessible::queryAccessibleInterface(help->text());
  QVERIFY(text && text->textInterface());
  QCOMPARE(text->role(), QAccessible::EditableText);
  QVERIFY(text->state().readOnly);
  QVERIFY(window->indexOfChild(text) >= 0);
  QAccessibleTextInterface* read = text->textInterface();
  QVERIFY(read->text(0, read->characterCount()).contains(QStringLiteral("τmax = T/Wp/10⁶")));

  QVERIFY(help->text()->hasFocus());
  keys_test::Press(help, "Ctrl+A");
  keys_test::Press(help, "Ctrl+C");
  QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("[τ] = σs/2/n")));

  keys_test::Press(help, "Escape");
  QVERIFY(!help->isVisible());
  QVERIFY(form.isVisible());
}

void HelpWindowTest::opensAtTheSectionOfThePageInUse_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QString>("focus");
  QTest::addColumn<QString>("section");
  QTest::addColumn<QString>("afterPageChange");
  QTest::newRow("the axial page's tab strip, at start") << QStringList() << "PageControl1@1"
                                                        << "二、轴的拉压应力"
                                                        << "一、轴的扭转应力";
  QTest::newRow("a field of the axial page") << QStringList{"Tab"} << "Edit8[650]"
                                             << "二、轴的拉压应力"
                                             << "一、轴的扭转应力";
  QTest::newRow("a field of the torsion page") << QStringList{"Tab", "Ctrl+Tab"} << "Edit1[82]"
                                               << "一、轴的扭转应力"
                                               << "二、轴的拉压应力";
  QTest::newRow("a button of the torsion page")
      << QStringList{"Tab", "Ctrl+Tab", "Tab", "Tab", "Tab"} << "Button1"
      << "一、轴的扭转应力"
      << "二、轴的拉压应力";
}

// F1 opens the help at the page's section, the caret at its heading; from the other page, the
// open help goes to that page's section.
void HelpWindowTest::opensAtTheSectionOfThePageInUse() {
  QFETCH(QStringList, steps);
  QFETCH(QString, focus);
  QFETCH(QString, section);
  QFETCH(QString, afterPageChange);
  TForm1 form;
  Start(&form, steps);
  QCOMPARE(keys_test::Describe(&form), focus);
  help::HelpWindow* help = PressF1(&form);
  QVERIFY(help);
  QTRY_COMPARE(TopParagraph(help), section);

  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  keys_test::Press(&form, "Ctrl+Tab");
  QCOMPARE(PressF1(&form), help);
  QTRY_COMPARE(TopParagraph(help), afterPageChange);
  help->close();
}

// The second F1 sends no second request and builds no second window: the open one is restored
// when minimised and comes to the front.
void HelpWindowTest::aSecondF1RestoresAndRaisesIt() {
  TForm1 form;
  Start(&form);
  const int sentBefore = platform::ApplicationHelpViewer().requestsSent();
  help::HelpWindow* help = PressF1(&form);
  QVERIFY(help);
  help->showMinimized();
  QTRY_VERIFY(help->isMinimized());
  QCOMPARE(PressF1(&form), help);
  QVERIFY(!help->isMinimized());
  QCOMPARE(QApplication::activeWindow(), help);
  QCOMPARE(HelpWindows().size(), 1);
  QCOMPARE(platform::ApplicationHelpViewer().requestsSent(), sentBefore + 1);
  help->close();
}

// Each page's table of inputs lists the page's input fields with the captions, units and
// default texts of a fresh window, in the page's order; a field without a unit is 无量纲.
void HelpWindowTest::everyDefaultAndNameIsTheForms() {
  TForm1 form;
  const Ui::TForm1& ui = form.ui;
  const struct {
    QLineEdit* field;
    QLabel* caption;
    QLabel* unit;
  } inputs[] = {
      {ui.Edit1, ui.Label16, ui.Label23}, {ui.Edit2, ui.Label17, ui.Label24},
      {ui.Edit3, ui.Label20, ui.Label25}, {ui.Edit5, ui.Label18, ui.Label26},
      {ui.Edit6, ui.Label19, nullptr},    {ui.Edit8, ui.Label2, ui.Label9},
      {ui.Edit9, ui.Label3, nullptr},     {ui.Edit10, ui.Label4, ui.Label10},
      {ui.Edit11, ui.Label5, ui.Label12}, {ui.Edit12, ui.Label6, ui.Label13},
  };
  QList<QStringList> expected;
  for (const auto& input : inputs) {
    expected << QStringList{input.caption->text(),
                            input.unit ? input.unit->text() : QStringLiteral("无量纲"),
                            input.field->text()};
  }
  // The help is built from the form's definition, not from what the window in use holds.
  ui.Edit1->setText("1");
  Start(&form);
  help::HelpWindow* help = PressF1(&form);
  QVERIFY(help);
  QCOMPARE(InputRows(help->text()->document()), expected);
  const QString text = help->text()->toPlainText();
  QVERIFY2(!text.contains(QStringLiteral("{{")), "a name the form lacks");
  for (const QAbstractButton* button :
       std::initializer_list<QAbstractButton*>{ui.Button1, ui.Button3}) {
    QVERIFY(text.contains(QStringLiteral("按“%1”后").arg(button->text())));
  }
  QVERIFY(text.contains(QStringLiteral("“%1”清空本页").arg(ui.Button2->text())));
  help->close();
}

// The headings, the formulas in the order the checks compute them with real subscripts, the
// criterion, the buckling caveat, both pages' geometry errors and the place of the keys to come.
void HelpWindowTest::headingsAndFormulasAsComputed() {
  TForm1 form;
  Start(&form);
  help::HelpWindow* help = PressF1(&form);
  QVERIFY(help);
  QTextDocument* document = help->text()->document();
  const QString text = document->toPlainText();
  const QStringList lines = {
      "一、轴的扭转应力",
      "二、轴的拉压应力",
      "三、数的写法",
      "四、错误信息",
      "五、按键",
      "六、截面设计",
      "θ = T/(G·Ip)·180/π",
      "α = d/D",
      "Wp = (1 − α⁴)·(π·D³)/16（m³），本页 π 取 3.1415926",
      "τmax = T/Wp/10⁶（MPa）",
      "[τ] = σs/2/n（MPa）",
      "第三强度理论（最大切应力理论）",
      "A = (D·D − d·d)·π/4（mm²）",
      "σ = F/A（MPa）",
      "[F] = (σs/n)·A（N）",
      "[F]/10（kgf）",
      "π 取精确值 3.14159265358979…",
      "压杆稳定性",
      "本程序不做这项校核",
      "'abc' is not a valid floating point value.",
      "Floating point division by zero.",
      "Invalid floating point operation.",
      "Floating point overflow.",
      "“圆截面内径d”大于“圆截面外径D”，或直径为负：这样的空心轴不存在。",
      "“轴的内径”大于“轴的外径”，或直径为负：这样的空心轴不存在。",
  };
  for (const QString& line : lines) QVERIFY2(text.contains(line), qPrintable(line));
  QVERIFY2(!text.contains(QLatin1Char('_')), "a TeX subscript");
  QCOMPARE(text.count(QChar::ObjectReplacementCharacter), 1);  // the figure

  // Every τmax, Wp and σs: the letter on the line, its index below it.
  const QList<QPair<QString, int>> indexed = {{"τmax", 1}, {"Wp", 1}, {"σs", 1}};
  for (const auto& [symbol, letters] : indexed) {
    int found = 0;
    for (QTextCursor at = document->find(symbol); !at.isNull();
         at = document->find(symbol, at), ++found) {
      for (int i = 0; i < symbol.size(); ++i) {
        QTextCursor one(document);
        one.setPosition(at.selectionStart() + i);
        one.setPosition(at.selectionStart() + i + 1, QTextCursor::KeepAnchor);
        const bool below = one.charFormat().verticalAlignment() == QTextCharFormat::AlignSubScript;
        QVERIFY2(below == (i >= letters), qPrintable(symbol + " at " + QString::number(i)));
      }
    }
    QVERIFY2(found > 0, qPrintable(symbol));
  }
  help->close();
}

void HelpWindowTest::everyErrorExampleHappens_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<Inputs>("inputs");
  QTest::addColumn<QString>("box");
  const QString zero = "Floating point division by zero.";
  const QString invalid = "Invalid floating point operation.";
  const QString overflow = "Floating point overflow.";
  QTest::newRow("torsion: abc") << 0 << Inputs{{"Edit3", "abc"}}
                                << "'abc' is not a valid floating point value.";
  QTest::newRow("torsion: an empty field")
      << 0 << Inputs{{"Edit1", ""}} << "'' is not a valid floating point value.";
  QTest::newRow("torsion: 1e5000 is out of range")
      << 0 << Inputs{{"Edit1", "1e5000"}} << "'1e5000' is not a valid floating point value.";
  QTest::newRow("torsion: outer diameter made the inner one's 35")
      << 0 << Inputs{{"Edit1", "35"}} << zero;
  QTest::newRow("torsion: safety factor 0") << 0 << Inputs{{"Edit6", "0"}} << zero;
  QTest::newRow("torsion: both diameters 0")
      << 0 << Inputs{{"Edit1", "0"}, {"Edit2", "0"}} << invalid;
  QTest::newRow("torsion: equal diameters and torque 0")
      << 0 << Inputs{{"Edit1", "35"}, {"Edit3", "0"}} << invalid;
  QTest::newRow("torsion: yield strength and safety factor 0")
      << 0 << Inputs{{"Edit5", "0"}, {"Edit6", "0"}} << invalid;
  QTest::newRow("torsion: torque 1e400") << 0 << Inputs{{"Edit3", "1e400"}} << overflow;
  QTest::newRow("torsion: outer 0.001, inner 0, torque 1e300")
      << 0 << Inputs{{"Edit1", "0.001"}, {"Edit2", "0"}, {"Edit3", "1e300"}} << overflow;
  QTest::newRow("axial: outer diameter made the inner one's 70")
      << 1 << Inputs{{"Edit10", "70"}} << zero;
  QTest::newRow("axial: both diameters 0") << 1 << Inputs{{"Edit10", "0"}, {"Edit11", "0"}} << zero;
  QTest::newRow("axial: safety factor 0") << 1 << Inputs{{"Edit9", "0"}} << zero;
  QTest::newRow("axial: equal diameters and force 0")
      << 1 << Inputs{{"Edit10", "70"}, {"Edit12", "0"}} << invalid;
  QTest::newRow("axial: yield strength and safety factor 0")
      << 1 << Inputs{{"Edit8", "0"}, {"Edit9", "0"}} << invalid;
  QTest::newRow("axial: the area of an outer diameter 1e200")
      << 1 << Inputs{{"Edit10", "1e200"}} << overflow;
  QTest::newRow("axial: force 1e400") << 1 << Inputs{{"Edit12", "1e400"}} << overflow;
  QTest::newRow("axial: yield strength 1e300 over safety factor 1e-10")
      << 1 << Inputs{{"Edit8", "1e300"}, {"Edit9", "1e-10"}} << overflow;
}

// The examples of the help's error section, each with otherwise default inputs, give the
// message the help names.
void HelpWindowTest::everyErrorExampleHappens() {
  QFETCH(int, page);
  QFETCH(Inputs, inputs);
  QFETCH(QString, box);
  TForm1 form;
  for (const auto& [name, text] : inputs) form.findChild<QLineEdit*>(name)->setText(text);
  QPushButton* check = page == 0 ? form.ui.Button1 : form.ui.Button3;
  window_test::ErrorBoxWatcher watcher;
  const window_test::ErrorBox shown = watcher.Run([&] { check->click(); });
  QVERIFY(shown.shown);
  QCOMPARE(shown.text, box);
}

// The verdicts the help names are those the window shows.
void HelpWindowTest::theVerdictsAreTheWindows() {
  TForm1 form;
  Start(&form);
  help::HelpWindow* help = PressF1(&form);
  QVERIFY(help);
  const QString text = help->text()->toPlainText();
  for (const char* yieldStrength : {"650", "-650"}) {
    form.ui.Edit5->setText(yieldStrength);
    form.ui.Button1->click();
    QVERIFY(!form.ui.Label15->text().isEmpty());
    QVERIFY2(text.contains(QStringLiteral("“%1”").arg(form.ui.Label15->text())),
             qPrintable(form.ui.Label15->text()));
  }
  help->close();
}

void HelpWindowTest::numbersWithTheDecimalMarkInUse_data() {
  QTest::addColumn<char>("mark");
  QTest::addColumn<char>("other");
  QTest::newRow("a decimal point") << '.' << ',';
  QTest::newRow("a decimal comma") << ',' << '.';
}

// Every number the help writes with a fraction carries the mark the fields read now, also after
// the mark changes while the help stays open.
void HelpWindowTest::numbersWithTheDecimalMarkInUse() {
  QFETCH(char, mark);
  QFETCH(char, other);
  TForm1 form;
  Start(&form);
  numeric::SetDecimalMark(other);
  help::HelpWindow* help = PressF1(&form);
  QVERIFY(help);
  numeric::SetDecimalMark(mark);
  QCOMPARE(PressF1(&form), help);
  const QString text = help->text()->toPlainText();
  numeric::SetDecimalMark('.');
  const QRegularExpression withMark(QStringLiteral("\\d\\%1\\d").arg(QLatin1Char(mark)));
  const QRegularExpression withOther(QStringLiteral("\\d\\%1\\d").arg(QLatin1Char(other)));
  QVERIFY(text.contains(QStringLiteral("本机目前为“%1”").arg(QLatin1Char(mark))));
  QVERIFY(text.contains(QStringLiteral("1%1").arg(QLatin1Char(mark)) + "5、2e3"));
  QVERIFY(text.contains(withMark));
  QVERIFY2(!text.contains(withOther), qPrintable(withOther.match(text).captured()));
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
  Start(&form);
  help::HelpWindow* help = PressF1(&form);
  QVERIFY(help);
  QCOMPARE(platform::ApplicationHelpViewer().lastRequest().file, QStringLiteral("d:\\121.txt"));
  QCOMPARE(opened.urls, QList<QUrl>());
  help->close();

  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  QDir::setCurrent(previous);
}

YINGLI_WINDOW_TEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"

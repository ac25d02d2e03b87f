// The sizing window: opened from the pages' context menu and Ctrl+J, prefilled from the page in
// use, sized as `yingli size` sizes, written back into the page, which then shows its check;
// errors in the pages' box with nothing shown; results gone once an input changes; F1's section.

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "window_test_support.h"
#include "yingli/form1.h"
#include "yingli/help/help_window.h"
#include "yingli/sizing_window.h"

using window_test::ErrorBox;
using window_test::ErrorBoxWatcher;

namespace {

// YINGLI_EXECUTABLE has to be defined by the build as a plain string literal, since QStringLiteral
// glues a prefix onto it.
const QString kExecutable = QStringLiteral(YINGLI_EXECUTABLE);

// The name=value lines of `yingli size ...`.
QStringList SizeCommand(const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The child gets the test's environment without DISPLAY, so the command must size, and write its
  // report, with no X display to connect to.
  env.remove(QStringLiteral("DISPLAY"));
  process.setProcessEnvironment(env);
  process.start(kExecutable, QStringList{QStringLiteral("size")} + arguments);
  // A command that does not start or prints nothing yields an empty list; both callers test the
  // list before relying on it.
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Makes the form active before sending Ctrl+J, because a shortcut fires only in the active window;
// on a second call the sizing window may hold the activation. Returns null when the form never
// becomes active.
SizingWindow* OpenWithKey(TForm1& form) {
  form.show();
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) return nullptr;
  QTest::keyClick(&form, Qt::Key_J, Qt::ControlModifier);
  return form.sizingWindow();
}

}  // namespace

// The tests that open windows each build their own TForm1, so nothing typed in one carries over to
// the next.
class SizingWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensFromTheKeyAndBothContextMenus();
  void prefillsFromThePageInUse();
  void sizesAsTheCommandLine_data();
  void sizesAsTheCommandLine();
  void writesBackAndThePageShowsItsCheck();
  void errorsShowTheBoxAndNoResult_data();
  void errorsShowTheBoxAndNoResult();
  void resultsGoWhenAnInputChanges();
  void ctrlJIsNoStandardKey();
  void f1ShowsTheSizingSection();
  void reportHasEveryStepWithItsNumber_data();
  void reportHasEveryStepWithItsNumber();
};

void SizingWindowTest::opensFromTheKeyAndBothContextMenus() {
  TForm1 form;
  QVERIFY(OpenWithKey(form));
  QVERIFY(form.sizingWindow()->isVisible());
  // Without a parent the window is a top-level one of its own, and Qt does not delete it as a
  // child of the form.
  QVERIFY(!form.sizingWindow()->parent());
  for (QWidget* page : {form.ui.TabSheet1, form.ui.TabSheet2}) {
    QAction* sizing = nullptr;
    // The menu is not popped up: the entry is looked for by its caption among the page's actions,
    // and its shortcut is then read from the action itself.
    for (QAction* action : page->actions()) {
      if (action->text() == QStringLiteral("截面设计…")) sizing = action;
    }
    QVERIFY(sizing);
    QCOMPARE(sizing->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
  }
}

void SizingWindowTest::prefillsFromThePageInUse() {
  TForm1 form;
  window_test::ShowPage(form.ui.PageControl1, 0);
  SizingWindow* window = OpenWithKey(form);
  QCOMPARE(window->ui.LoadKind->currentIndex(), 0);
  QCOMPARE(window->ui.EditLoad->text(), form.ui.Edit3->text());
  QCOMPARE(window->ui.EditYield->text(), form.ui.Edit5->text());
  QCOMPARE(window->ui.EditFactor->text(), form.ui.Edit6->text());
  // The default bore over the default outside diameter, written to 15 significant digits.
  QCOMPARE(window->ui.EditSection->text(), QStringLiteral("0.426829268292683"));  // 35 / 82
  QVERIFY(window->ui.EditShearModulus->isEnabled());

  window_test::ShowPage(form.ui.PageControl1, 1);
  // A zero here makes the expected ratio exactly 0, with no quotient to round. The page is
  // switched and filled before the key is pressed because the prefill happens on opening.
  window_test::Type(form.ui.Edit11, QStringLiteral("0"));
  // The second opening must reuse the same window and still prefill it afresh from the page now in
  // use.
  QVERIFY(OpenWithKey(form) == window);
  QCOMPARE(window->ui.LoadKind->currentIndex(), 1);
  QCOMPARE(window->ui.EditLoad->text(), form.ui.Edit12->text());
  QCOMPARE(window->ui.EditSection->text(), QStringLiteral("0"));
  QVERIFY(!window->ui.EditShearModulus->isEnabled());
  // The load field serves both kinds, so its screen-reader name has to change with the kind, unit
  // included.
  QCOMPARE(window->ui.EditLoad->accessibleName(), QStringLiteral("所受拉压力 (N)"));
}

void SizingWindowTest::sizesAsTheCommandLine_data() {
  QTest::addColumn<int>("load");           // 0 torsion, 1 axial
  QTest::addColumn<QStringList>("typed");  // load, σs, n, section, G, [θ]
  QTest::addColumn<int>("section");        // 0 ratio, 1 fixed d
  // As the rows below use it: 0 is R40, 1 is R20, 2 is whole millimetres.
  QTest::addColumn<int>("series");
  QTest::addColumn<QStringList>("arguments");
  // The torque, yield stress and factor are typed but not passed, so the row also holds the
  // command's defaults to 5000, 650 and 2.
  QTest::newRow("torsion, a ratio, stiffness, R40")
      << 0 << QStringList{"5000", "650", "2", "0.5", "79", "0.5"} << 0 << 0
      << QStringList{"torsion", "--alpha", "0.5", "--G", "79", "--theta-allow", "0.5"};
  QTest::newRow("torsion, a fixed bore, R20")
      << 0 << QStringList{"-20000", "650", "2", "35", "", ""} << 1 << 1
      << QStringList{"torsion", "--T", "-20000", "--d", "35", "--series", "R20"};
  // No ratio is passed, so a solid shaft has to be what the command assumes for an axial load.
  QTest::newRow("axial, solid, whole millimetres")
      << 1 << QStringList{"120000", "650", "2", "0", "", ""} << 0 << 2
      << QStringList{"axial", "--F", "120000", "--series", "1mm"};
}

void SizingWindowTest::sizesAsTheCommandLine() {
  QFETCH(int, load);
  QFETCH(QStringList, typed);
  QFETCH(int, section);
  QFETCH(int, series);
  QFETCH(QStringList, arguments);
  TForm1 form;
  SizingWindow* window = OpenWithKey(form);
  // The load kind is set before typing because it decides which fields are enabled, and the loop
  // below skips the disabled ones.
  window->ui.LoadKind->setCurrentIndex(load);
  window->ui.SectionKind->setCurrentIndex(section);
  window->ui.Series->setCurrentIndex(series);
  // In the same order as the "typed" column, since one index walks both lists.
  const QList<QLineEdit*> edits = {window->ui.EditLoad,         window->ui.EditYield,
                                   window->ui.EditFactor,       window->ui.EditSection,
                                   window->ui.EditShearModulus, window->ui.EditTwistAllow};
  for (qsizetype i = 0; i < edits.size(); ++i) {
    if (edits[i]->isEnabled()) window_test::Type(edits[i], typed[i]);
  }
  // Return in a field starts the sizing; no button is pressed in this test.
  QTest::keyClick(window->ui.EditLoad, Qt::Key_Return);
  const QStringList lines = SizeCommand(arguments);
  // Without this, a command that printed nothing would let the loop below pass with no comparison
  // made.
  QVERIFY(lines.size() > 10);
  for (const QString& line : lines) {
    // The name is what precedes the first "=", the value all that follows it: "D_rec=90" gives
    // "D_rec" and "90".
    const QString name = line.section('=', 0, 0);
    QLineEdit* shown = window->Result(name);
    QVERIFY2(shown, qPrintable(name));
    QCOMPARE(shown->text(), line.section('=', 1));
  }
}

void SizingWindowTest::writesBackAndThePageShowsItsCheck() {
  TForm1 form;
  window_test::ShowPage(form.ui.PageControl1, 0);
  // 20000 N·m on 82 mm with a 35 mm bore gives about 191 MPa, above the allowed 650 / 2 / 2 =
  // 162.5.
  window_test::Type(form.ui.Edit3, QStringLiteral("20000"));  // unsafe at D 82
  QTest::mouseClick(form.ui.Button1, Qt::LeftButton);
  QCOMPARE(form.ui.Label15->text(), QStringLiteral("设计参数不安全"));
  SizingWindow* window = OpenWithKey(form);
  // Nothing was sized beforehand, so this button has to compute the results itself, and they must
  // outlast the writing, as the next lines read them.
  QTest::mouseClick(window->ui.ButtonApply, Qt::LeftButton);
  QCOMPARE(form.ui.Edit1->text(), window->Result(QStringLiteral("D_rec"))->text());
  QCOMPARE(form.ui.Edit2->text(), window->Result(QStringLiteral("d_rec"))->text());
  QCOMPARE(form.ui.Edit1->text(), QStringLiteral("90"));  // R40 above 86.6
  // Button1 is not pressed again: the verdict can only turn because writing back runs the page's
  // check.
  QCOMPARE(form.ui.Label15->text(), QStringLiteral("设计参数安全"));
  QCOMPARE(form.ui.Label15->palette().color(QPalette::WindowText), QColor(0, 128, 0));
  // The page computes this stress from the diameters written into it, so equal texts show that
  // both calculations agree to the last digit.
  QCOMPARE(form.ui.Edit4->text(), window->Result(QStringLiteral("tau_max_rec"))->text());

  window_test::ShowPage(form.ui.PageControl1, 1);
  QVERIFY(OpenWithKey(form) == window);
  QTest::mouseClick(window->ui.ButtonApply, Qt::LeftButton);
  QCOMPARE(form.ui.Edit10->text(), window->Result(QStringLiteral("D_rec"))->text());
  QCOMPARE(form.ui.Edit13->text(), window->Result(QStringLiteral("sigma_rec"))->text());
  QCOMPARE(form.ui.Edit14->text(), window->Result(QStringLiteral("F_allow_rec"))->text());
}

void SizingWindowTest::errorsShowTheBoxAndNoResult_data() {
  QTest::addColumn<int>("field");  // in the order load, σs, n, section
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("box");
  QTest::newRow("a text that is no number, quoted as typed")
      << 1 << QStringLiteral("<b>650</b>")
      << QStringLiteral("'<b>650</b>' is not a valid floating point value.");
  QTest::newRow("no load") << 0 << QStringLiteral("0")
                           << QStringLiteral("所受扭矩为零：任何外径都能通过校核，无需设计。");
  // At a ratio of 1 the bore fills the shaft and 1 − α⁴ is zero, so no diameter could carry the
  // load.
  QTest::newRow("a ratio of one") << 3 << QStringLiteral("1")
                                  << QStringLiteral(
                                         "内外径之比α须满足 0 ≤ α < 1（α = 0 为实心轴）。");
}

void SizingWindowTest::errorsShowTheBoxAndNoResult() {
  QFETCH(int, field);
  QFETCH(QString, typed);
  QFETCH(QString, box);
  TForm1 form;
  window_test::ShowPage(form.ui.PageControl1, 0);
  SizingWindow* window = OpenWithKey(form);
  // Sizing succeeds once first, so the missing result further down means that it went, not that it
  // was never there.
  QVERIFY(window->Size());
  QVERIFY(window->Result(QStringLiteral("D_rec")));
  const QList<QLineEdit*> edits = {window->ui.EditLoad, window->ui.EditYield, window->ui.EditFactor,
                                   window->ui.EditSection};
  window_test::Type(edits[field], typed);
  ErrorBoxWatcher watcher;
  // The click does not return until the modal box closes, so it has to run inside the watcher.
  const ErrorBox shown =
      watcher.Run([&] { QTest::mouseClick(window->ui.ButtonSize, Qt::LeftButton); });
  QVERIFY(shown.shown);
  QCOMPARE(shown.text, box);
  // With automatic format detection the label would take the tags as markup and show a bold 650
  // instead of what was typed.
  QCOMPARE(shown.shownFormat, Qt::PlainText);
  QVERIFY(!window->Result(QStringLiteral("D_rec")));
  // Nothing is written into the page either.
  const QString before = form.ui.Edit1->text();
  // The input is still wrong, so this button opens the box too and needs the watcher to close it.
  watcher.Run([&] { QTest::mouseClick(window->ui.ButtonApply, Qt::LeftButton); });
  QCOMPARE(form.ui.Edit1->text(), before);
}

void SizingWindowTest::resultsGoWhenAnInputChanges() {
  TForm1 form;
  SizingWindow* window = OpenWithKey(form);
  QVERIFY(window->Size());
  // The digit joins the prefilled factor, which stays a valid number, so the results go because of
  // the edit and not because of an error.
  QTest::keyClicks(window->ui.EditFactor, QStringLiteral("5"));
  QVERIFY(!window->Result(QStringLiteral("D_rec")));
  QVERIFY(window->Size());
  // A combo box signals only a real change, so this relies on the series not being at index 1
  // already.
  window->ui.Series->setCurrentIndex(1);
  QVERIFY(!window->Result(QStringLiteral("D_rec")));
}

void SizingWindowTest::ctrlJIsNoStandardKey() {
  const QKeySequence key(Qt::CTRL | Qt::Key_J);
  // Relies on Cancel being the last value of the enumeration. The bindings are those of the
  // platform the test runs on.
  for (int standard = QKeySequence::UnknownKey + 1; standard <= QKeySequence::Cancel; ++standard) {
    const auto bindings = QKeySequence::keyBindings(QKeySequence::StandardKey(standard));
    QVERIFY2(!bindings.contains(key), qPrintable(QString::number(standard)));
  }
  TForm1 form;
  for (const QAction* action : form.actions()) {
    // Two actions sharing a shortcut in one window make it ambiguous, and Qt then triggers
    // neither.
    if (action->text() != QStringLiteral("截面设计…")) QVERIFY(action->shortcut() != key);
  }
}

void SizingWindowTest::f1ShowsTheSizingSection() {
  // Has to come before the key press, which otherwise would find no help to open.
  help::InstallHelp();
  TForm1 form;
  SizingWindow* window = OpenWithKey(form);
  QTest::keyClick(window, Qt::Key_F1);
  auto* text = qApp->findChild<QTextEdit*>(QStringLiteral("HelpText"));
  if (!text) {
    // A window without a parent is not among the application object's children, so the top-level
    // widgets are searched as well.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!text) text = top->findChild<QTextEdit*>(QStringLiteral("HelpText"));
    }
  }
  QVERIFY(text);
  // The block under the text cursor is checked, not the whole text, which would not tell where the
  // help was opened.
  QVERIFY(text->textCursor().block().text().contains(QStringLiteral("截面设计")));
}

void SizingWindowTest::reportHasEveryStepWithItsNumber_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QStringList>("expected");  // in the PDF's text, in this order
  // The strength limit is bracketed in the 15th digit: 55.0856518951456 gives 162.5 MPa and
  // passes, while ...455 gives 162.500000000001 and fails. Stiffness asks for 94.217 mm, the
  // larger, so the series steps up to 95 with a bore of 0.5 × 95 = 47.5; the step below, 90,
  // twists 0.6005 °/m against 0.5 and fails.
  QTest::newRow("torsion with stiffness: each smallest D with its passing and failing check")
      << QStringList{"torsion", "--alpha", "0.5", "--G", "79", "--theta-allow", "0.5"}
      << QStringList{"轴的扭转截面设计计算书",
                     "[τ] = σs / 2 / n",
                     "162.5 MPa",
                     "[τ] = 650 / 2 / 2",
                     "55.0856518951456 mm",
                     "D = 55.0856518951456 mm",
                     "τmax = 162.5 MPa",
                     "D = 55.0856518951455 mm",
                     "τmax = 162.500000000001 MPa",
                     "94.2173950539921 mm",
                     "θ = 0.499999999999999 °/m ≤ [θ]",
                     "D = 94.217395053992 mm",
                     "θ = 0.500000000000001 °/m > [θ]",
                     "max(55.0856518951456, 94.2173950539921)",
                     "D = 95 mm，d = 47.5 mm：τmax = 31.6809378444183 MPa",
                     "θ = 0.483726581888809 °/m ≤ [θ]",
                     "25646.336733783 N·m",
                     "[T] = 162.5 × 0.000157823610669434 × 10⁶",
                     "D = 90 mm，d = 45 mm：τmax = 37.2598684284748 MPa",
                     "θ = 0.600515659563438 °/m > [θ]",
                     "推荐采用外径 D = 95 mm、内径 d = 47.5 mm"};
  // With the bore held at 70 the smallest diameter is 73.28 mm, so whole millimetres give 74. The
  // use is 120000 / 147026.5 = 81.6 %, and 73 carries only 109504 N.
  QTest::newRow("axial, a fixed bore, whole millimetres")
      << QStringList{"axial", "--F", "120000", "--d", "70", "--series", "1mm"}
      << QStringList{"轴的拉压截面设计计算书",
                     "73.281097266059 mm",
                     "D = 73.281097266059 mm，d = 70 mm：[F] = 120000.000000001 N ≥ |F|",
                     "D = 73.2810972660589 mm，d = 70 mm：[F] = 119999.999999996 N < |F|",
                     "74 mm",
                     "[F] = 147026.536188002 N ≥ |F|",
                     "81.6179195343055 %",
                     "D = 73 mm，d = 70 mm：[F] = 109504.138931689 N < |F|"};
}

void SizingWindowTest::reportHasEveryStepWithItsNumber() {
  QFETCH(QStringList, arguments);
  QFETCH(QStringList, expected);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sizing.pdf"));
  QVERIFY(!SizeCommand(arguments + QStringList{"--report", path}).isEmpty());
  // Each search resumes at the start of the previous match, so consecutive parts may overlap. With
  // no PDF the text is empty and the first part is reported.
  const QString outOfOrder = window_test::OutOfOrder(window_test::PdfText(path), expected);
  QVERIFY2(outOfOrder.isEmpty(), qPrintable(outOfOrder));
}

YINGLI_WINDOW_TEST_MAIN(SizingWindowTest)
#include "sizing_window_test.moc"

// The report (计算书) and the checks' command line against the window: the text of the PDF as
// pdftotext reads it, the command line's results beside the window's for the same inputs, the
// batch beside single runs, and Ctrl+S / Ctrl+P with their dialogs answered, Ctrl+S's opening in
// the documents folder or home.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHashFunctions>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "numeric/decimal_mark.h"
#include "window_test_support.h"
#include "yingli/check_run.h"
#include "yingli/form1.h"
#include "yingli/report.h"

namespace {

using yingli::Page;

// The program is started by exactly this text, and the usage rows below expect its messages to
// begin with the same text.
const QString kExecutable = QStringLiteral(YINGLI_EXECUTABLE);

// Only standard output comes back. A program that cannot start gives an empty text instead of a
// failure, so a caller must check that it got something before it relies on the lines.
QString Tool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

using window_test::PdfText;

// The output is kept twice because QString::fromUtf8 drops a leading byte order mark. A test that
// cares about the mark or the exact line ends compares bytes; the others compare out.
struct CommandRun {
  int exitCode = -1;
  QString out;
  QString err;
  QByteArray bytes;  // stdout as it was written
};

// Runs the program with a fixed environment, so that its output depends on the arguments, the
// input and lang, not on the desktop that runs the tests. Variables not named here, such as HOME
// or QT_SCALE_FACTOR, pass through from the test process.
CommandRun RunCommand(const QStringList& arguments, const QByteArray& input = {},
                      const QString& lang = QStringLiteral("C.UTF-8")) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name :
       {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_NUMERIC", "LANGUAGE"}) {
    // LC_ALL and LC_NUMERIC take precedence over LANG, so a value left from the caller would
    // override lang and with it the decimal mark. Without the display variables the command has to
    // do its work with no screen to connect to.
    env.remove(QString::fromLatin1(name));
  }
  env.insert(QStringLiteral("LANG"), lang);
  // The same instant as kWhen, so the date in a report does not change from one run to the next
  // and two files can be compared byte by byte.
  env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1797465600"));
  process.setProcessEnvironment(env);
  process.start(kExecutable, arguments);
  process.write(input);
  // Ends the program's standard input once the buffered bytes are written. Without it a batch that
  // reads to the end of its input would wait until the timeout.
  process.closeWriteChannel();
  process.waitForFinished(120000);
  // Read once into a variable, since reading empties the process's buffer and both out and bytes
  // need the same data.
  const QByteArray bytes = process.readAllStandardOutput();
  return {process.exitCode(), QString::fromUtf8(bytes),
          QString::fromUtf8(process.readAllStandardError()), bytes};
}

// The form's edits are named from 1 and the fields count from 0: the field with value 3 is Edit4.
// A name that the form lacks gives null, which the callers use without a check.
QLineEdit* EditOf(TForm1& form, checks::Field field) {
  return form.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(static_cast<int>(field) + 1));
}

// Types the inputs into the page's fields (the form's text where a row gives none).
void TypeInputs(TForm1& form, Page page, const QStringList& inputs) {
  // A text's place in the list is its input's place in the page's table, the order that Defaults
  // and RunOf use too.
  const yingli::PageInfo& info = yingli::InfoOf(page);
  for (std::size_t i = 0; i < info.inputs.size(); ++i) {
    const QString text = inputs.value(static_cast<qsizetype>(i));
    window_test::Type(EditOf(form, info.inputs[i].field), text);
  }
}

// Runs the check inside the test process, with neither window nor command line. It takes the
// decimal mark that is set at the time of the call, so a test with another mark must set it first.
// A check that fails is reported in run.failed and run.error.
yingli::CheckRun RunOf(Page page, const QStringList& inputs) {
  yingli::CheckRun run;
  for (std::size_t i = 0; i < run.inputs.size(); ++i) {
    // An index past the end of the list gives an empty text here, so a list shorter than the run's
    // array of inputs is allowed.
    run.inputs[i] = inputs.value(static_cast<qsizetype>(i)).toStdString();
  }
  yingli::RunCheck(page, numeric::DecimalMark(), run);
  return run;
}

// The page's own input texts in table order. For torsion these are D, d, T, sigma-s, n (82, 35,
// 5000, 650, 2), for axial sigma-s, n, D, d, F (650, 2, 95, 70, 5000). The indexes given to With
// count in this order.
QStringList Defaults(Page page) {
  QStringList texts;
  for (const yingli::InputInfo& input : yingli::InfoOf(page).inputs) {
    texts << QString::fromUtf8(yingli::DefaultText(input.field).data(),
                               static_cast<qsizetype>(yingli::DefaultText(input.field).size()));
  }
  return texts;
}

// The list is taken by value, so the caller's defaults stay as they are and calls can be nested:
// With(With(torsion, 0, "82,5"), 4, "2,5") changes D and n and leaves the rest. The index must be
// one that the list has.
QStringList With(QStringList texts, int index, const QString& text) {
  texts[index] = text;
  return texts;
}

// 1797465600 is 20804 whole days of 86400 seconds, midnight UTC on 17 December 2026. The writers
// get the time as an argument, so the tests do not depend on the clock.
const QDateTime kWhen = QDateTime::fromSecsSinceEpoch(1797465600, Qt::UTC);

}  // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name without the ending, which then runs once for each row.
class ReportTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test and each row. The mark is shared by the whole process, so
  // without the reset the decimal-comma row would pass its comma on to the tests after it.
  void init() { numeric::SetDecimalMark('.'); }
  void captionsAndUnitsAreTheForms();
  void reportText_data();
  void reportText();
  void anErrorWritesNoFile();
  void sameInputsSameBytes();
  void commandLineShowsWhatTheWindowShows_data();
  void commandLineShowsWhatTheWindowShows();
  void commandLineReportAtAnyScale();
  void commandLineErrorsAndUsage_data();
  void commandLineErrorsAndUsage();
  void batchAgainstSingleRuns();
  void batchWritesTheDialectItRead_data();
  void batchWritesTheDialectItRead();
  void ctrlSSavesTheShownPage();
  void saveDialogOpensInTheDocumentsFolderOrHome_data();
  void saveDialogOpensInTheDocumentsFolderOrHome();
  void ctrlPPrintsToFile();
};

// The report and the command line name each field by the form's caption and unit, which the
// form gives its field as the accessible name, "caption (unit)".
void ReportTest::captionsAndUnitsAreTheForms() {
  TForm1 form;
  const auto named = [](std::string_view caption, std::string_view unit) {
    // A string_view need not end in a zero byte, so its length is passed along.
    const auto text = [](std::string_view view) {
      return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
    };
    // A quantity without a unit gets no empty parentheses.
    return unit.empty() ? text(caption) : text(caption) + " (" + text(unit) + ")";
  };
  for (const Page page : {Page::kTorsion, Page::kAxial}) {
    const yingli::PageInfo& info = yingli::InfoOf(page);
    for (const yingli::InputInfo& input : info.inputs) {
      QCOMPARE(EditOf(form, input.field)->accessibleName(), named(input.caption, input.unit));
    }
    for (const yingli::ResultInfo& result : info.results) {
      QCOMPARE(EditOf(form, result.field)->accessibleName(), named(result.caption, result.unit));
    }
  }
}

void ReportTest::reportText_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<QStringList>("inputs");
  QTest::addColumn<char>("mark");
  QTest::addColumn<QStringList>("expected");  // each in the PDF's text, in this order
  const QStringList torsion = Defaults(Page::kTorsion);
  const QStringList axial = Defaults(Page::kAxial);
  // With the defaults α = 35 / 82 = 0.4268, τmax = 5000 / 0.00010467 / 10⁶ = 47.77 and [τ] = 650 /
  // 2 / 2 = 162.5, so the verdict is safe. The line for Wp with its values is split after the
  // minus sign, so it matches whether or not the PDF breaks the line there.
  QTest::newRow("torsion defaults: each formula, its result, its values; a safe verdict")
      << int(Page::kTorsion) << torsion << '.'
      << QStringList{"轴的扭转应力校核计算书",
                     "yingli 1.0",
                     "已知条件",
                     "82",
                     "35",
                     "5000",
                     "计算过程",
                     "α = d / D",
                     "0.426829268292683",
                     "α = (35 / 1000) / (82 / 1000)",
                     "Wp = π · D³ · (1 − α⁴) / 16",
                     "0.000104667595393386 m³",
                     "Wp = 3.1415926 × (82 / 1000)³ × (1 −",
                     "0.426829268292683⁴) / 16",
                     "τmax = T / Wp / 10⁶",
                     "47.7702767624291 MPa",
                     "τmax = 5000 / 0.000104667595393386 / 10⁶",
                     "[τ] = σs / 2 / n",
                     "162.5 MPa",
                     "[τ] = 650 / 2 / 2",
                     "结论",
                     "|τmax| = 47.7702767624291 MPa ≤ [τ] = 162.5 MPa",
                     "设计参数安全",
                     "最大切应力理论",
                     "3.1415926",
                     "计算：",
                     "校核：",
                     "审核："};
  // Here A = (9025 − 4900) · π / 4 = 3239.77, σ = 5000 / 3239.77 = 1.543 and [F] = 325 · 3239.77 =
  // 1052924.4 N. The force in kgf is that number divided by 10.
  QTest::newRow("axial defaults: no verdict, the two forces to compare")
      << int(Page::kAxial) << axial << '.'
      << QStringList{"轴的拉压应力计算书",
                     "A = (D · D − d · d) · π / 4",
                     "3239.76742401447 mm²",
                     "A = (95 × 95 − 70 × 70) × π / 4",
                     "1.54332066028505 MPa",
                     "σ = 5000 / 3239.76742401447",
                     "[F] = (σs / n) · A",
                     "1052924.4128047 N",
                     "[F] = (650 / 2) × 3239.76742401447",
                     "105292.44128047 kgf",
                     "F = 5000 N",
                     "[F] = 1052924.4128047 N",
                     "N / 10"};
  // Four times the default torque, turned round, gives −191.08 MPa. Compared with its sign it
  // would lie below 162.5 and pass; only the magnitude shows that it is too large.
  QTest::newRow("a reversed torque: negative stress, judged by its magnitude")
      << int(Page::kTorsion) << With(torsion, 2, "-20000") << '.'
      << QStringList{"-191.081107049716 MPa", "τmax = -20000 / 0.000104667595393386 / 10⁶",
                     "|τmax| = 191.081107049716 MPa > [τ] = 162.5 MPa", "设计参数不安全"};
  // D = 82,5 gives α = 35 / 82,5 = 0,4242 and n = 2,5 gives 650 / 2 / 2,5 = 130. The comma has to
  // appear in the typed values, in the results and in the formulas that take an earlier result.
  QTest::newRow("a decimal comma: inputs as typed, results with the comma")
      << int(Page::kTorsion) << With(With(torsion, 0, "82,5"), 4, "2,5") << ','
      << QStringList{"82,5",
                     "0,424242424242424",
                     "0,000106681854180368 m³",
                     "0,424242424242424⁴) / 16",
                     "τmax = 5000 / 0,000106681854180368 / 10⁶",
                     "130 MPa",
                     "[τ] = 650 / 2 / 2,5",
                     "小数点为桌面设置的“,”"};
  QTest::newRow("E-notation results in full")
      << int(Page::kAxial) << With(axial, 4, "1E-20") << '.'
      << QStringList{"3239.76742401447 mm²", "3.08664132057009E-24 MPa",
                     "σ = 1E-20 / 3239.76742401447"};
  // Both diameters are the defaults divided by 10000, so α stays the same, while Wp, which grows
  // with the cube of D, shrinks by 10¹² from 1.0467E-4 to 1.0467E-16.
  QTest::newRow("E-notation steps: a tiny shaft's section modulus")
      << int(Page::kTorsion) << With(With(torsion, 0, "8.2E-3"), 1, "3.5E-3") << '.'
      << QStringList{"0.426829268292683", "1.04667595393386E-16 m³",
                     "τmax = 5000 / 1.04667595393386E-16 / 10⁶"};
}

void ReportTest::reportText() {
  QFETCH(int, page);
  QFETCH(QStringList, inputs);
  QFETCH(char, mark);
  QFETCH(QStringList, expected);
  // Must come before RunOf, which reads the mark both for the inputs and for the texts of the
  // results.
  numeric::SetDecimalMark(mark);
  const yingli::CheckRun run = RunOf(Page(page), inputs);
  QVERIFY2(!run.failed, run.error.c_str());
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("report.pdf"));
  // An empty text means that the file was written; otherwise the comparison prints what was
  // returned.
  QCOMPARE(yingli::WriteReportPdf(run, kWhen, path), QString());
  const QString text = PdfText(path);
  // The results as the check wrote them, whatever the expected list says.
  for (std::size_t i = 0; i < yingli::InfoOf(Page(page)).results.size(); ++i) {
    QVERIFY2(text.contains(QString::fromStdString(run.results[i])), qPrintable(text));
  }
  const QString outOfOrder = window_test::OutOfOrder(text, expected);
  QVERIFY2(outOfOrder.isEmpty(), qPrintable(outOfOrder));
}

void ReportTest::anErrorWritesNoFile() {
  // The command line makes no report when the check fails.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("r.pdf"));
  // n is the last divisor in σs / 2 / n, so a zero fails the check. The message goes to standard
  // error and nothing to standard output, not even the result that does not depend on n.
  const CommandRun run = RunCommand({"torsion", "--n", "0", "--report", path});
  QCOMPARE(run.exitCode, 1);
  QCOMPARE(run.err, QStringLiteral("Floating point division by zero.\n"));
  QCOMPARE(run.out, QString());
  QVERIFY(!QFile::exists(path));
}

void ReportTest::sameInputsSameBytes() {
  const yingli::CheckRun run = RunOf(Page::kTorsion, Defaults(Page::kTorsion));
  const QByteArray first = yingli::ReportPdf(run, kWhen);
  // Whatever seed the process's hashes get, which Qt draws anew for each run of the program.
  for (int i = 0; i < 16; ++i) {
    // The order in which a QHash is walked depends on the seed. If the report's bytes followed
    // such an order, one of the sixteen seeds would be likely to show it, while a single process
    // with one seed would not.
    QHashSeed::resetRandomGlobalSeed();
    QCOMPARE(yingli::ReportPdf(run, kWhen), first);
  }
  // 400 KiB leaves room for subsets of the fonts, whereas a whole Chinese font usually takes
  // several megabytes.
  QVERIFY2(first.size() < 400 * 1024, QByteArray::number(first.size()));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("r.pdf"));
  QCOMPARE(yingli::WriteReportPdf(run, kWhen, path), QString());
  // Every font embedded, as a subset.
  const QStringList fonts =
      Tool(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
  // The two heading lines are already cut off. Without this check an empty list, as when pdffonts
  // cannot be started, would skip the loop and pass.
  QVERIFY(!fonts.isEmpty());
  for (const QString& line : fonts) {
    // The columns are counted from the end because a font's type can itself contain a blank, as in
    // "CID TrueType". The last five are embedded, subset, unicode and the two numbers of the
    // object, so embedded is fifth from the end and subset fourth.
    const QStringList columns = line.simplified().split(QLatin1Char(' '));
    QVERIFY2(columns.size() >= 5 && columns.at(columns.size() - 5) == QStringLiteral("yes"),
             qPrintable(line));
    QVERIFY2(columns.at(columns.size() - 4) == QStringLiteral("yes"), qPrintable(line));
  }
}

void ReportTest::commandLineShowsWhatTheWindowShows_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<QStringList>("inputs");
  const QStringList torsion = Defaults(Page::kTorsion);
  const QStringList axial = Defaults(Page::kAxial);
  QTest::newRow("torsion defaults") << int(Page::kTorsion) << torsion;
  QTest::newRow("axial defaults") << int(Page::kAxial) << axial;
  QTest::newRow("reversed torque") << int(Page::kTorsion) << With(torsion, 2, "-5000");
  QTest::newRow("unsafe") << int(Page::kTorsion) << With(torsion, 2, "20000");
  QTest::newRow("E-notation") << int(Page::kAxial) << With(axial, 4, "1E-20");
  // Dividing by Wp gives about 9.6E303, still below the largest double of about 1.8E308, so this
  // row yields a result and not an overflow.
  QTest::newRow("huge torque") << int(Page::kTorsion) << With(torsion, 2, "1e300");
  // The blanks reach both sides as they are, so the window and the command line must treat them
  // alike.
  QTest::newRow("a text with blanks") << int(Page::kAxial) << With(axial, 0, " 650 ");
}

// The same inputs typed into the window and given to the command line.
void ReportTest::commandLineShowsWhatTheWindowShows() {
  QFETCH(int, page);
  QFETCH(QStringList, inputs);
  const yingli::PageInfo& info = yingli::InfoOf(Page(page));
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  window_test::ShowPage(form.ui.PageControl1, page == int(Page::kTorsion) ? 0 : 1);
  TypeInputs(form, Page(page), inputs);
  QTest::mouseClick(page == int(Page::kTorsion) ? form.ui.Button1 : form.ui.Button3,
                    Qt::LeftButton);
  // Builds from the window's fields the very text that the command prints: a name=value line for
  // each result in table order, then the verdict if the page has one. The two can then be compared
  // as a whole.
  QString shown;
  for (const yingli::ResultInfo& result : info.results) {
    shown += QString::fromUtf8(result.name.data(), static_cast<qsizetype>(result.name.size())) +
             QLatin1Char('=') + EditOf(form, result.field)->text() + QLatin1Char('\n');
  }
  if (info.hasVerdict) shown += QStringLiteral("verdict=") + form.ui.Label15->text() + '\n';

  QStringList arguments{
      QString::fromUtf8(info.command.data(), static_cast<qsizetype>(info.command.size()))};
  // Each text is an argument of its own after its option. In the row with the reversed torque the
  // text "-5000" starts with a dash and must still be read as a value.
  for (std::size_t i = 0; i < info.inputs.size(); ++i) {
    arguments << QStringLiteral("--") +
                     QString::fromUtf8(info.inputs[i].option.data(),
                                       static_cast<qsizetype>(info.inputs[i].option.size()))
              << inputs[static_cast<qsizetype>(i)];
  }
  const CommandRun run = RunCommand(arguments);
  // Standard error is compared first, so that a failing run shows its message in the test's log
  // and not just a wrong exit code.
  QCOMPARE(run.err, QString());
  QCOMPARE(run.exitCode, 0);
  QCOMPARE(run.out, shown);
}

void ReportTest::commandLineReportAtAnyScale() {
  QTemporaryDir dir;
  QByteArray files[2];
  for (int i = 0; i < 2; ++i) {
    const QString path = dir.filePath(QStringLiteral("r%1.pdf").arg(i));
    // Set in the test process because RunCommand copies that environment when it is called, and
    // taken back right after the call, before a failed comparison can leave the function.
    qputenv("QT_SCALE_FACTOR", i == 0 ? "1" : "2");
    const CommandRun run = RunCommand({"axial", "--report", path});
    qunsetenv("QT_SCALE_FACTOR");
    QCOMPARE(run.exitCode, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    files[i] = file.readAll();
  }
  // Two empty files would be equal as well, so the first must have content before the comparison
  // means anything.
  QVERIFY(!files[0].isEmpty());
  QVERIFY(files[0] == files[1]);
}

// The exit codes the rows expect: 0 for a finished check, even one with an unsafe verdict, 1 for
// inputs that cannot be calculated, and 2 for a command line that cannot be understood.
void ReportTest::commandLineErrorsAndUsage_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("lang");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("out");
  QTest::addColumn<QString>("err");
  const QString c = QStringLiteral("C.UTF-8");
  const QString exe = kExecutable;
  // The default d is 70, so D = 70 makes the area zero and σ = F / A a division by zero.
  QTest::newRow("a number error: the error box's text")
      << QStringList{"axial", "--D", "70"} << c << 1 << QString()
      << QStringLiteral("Floating point division by zero.\n");
  QTest::newRow("a text that is no number is quoted")
      << QStringList{"torsion", "--d", "3 5"} << c << 1 << QString()
      << QStringLiteral("'3 5' is not a valid floating point value.\n");
  // Only LANG differs from the other rows. It decides both how "2,5" is read and how 47,77 is
  // written; 650 / 2 / 2,5 gives 130.
  QTest::newRow("the decimal comma of a German desktop")
      << QStringList{"torsion", "--n", "2,5"} << QStringLiteral("de_DE.UTF-8") << 0
      << QStringLiteral("tau_max=47,7702767624291\ntau_allow=130\nverdict=设计参数安全\n")
      << QString();
  QTest::newRow("a name=value option")
      << QStringList{"torsion", "--T=20000"} << c << 0
      << QStringLiteral("tau_max=191.081107049716\ntau_allow=162.5\nverdict=设计参数不安全\n")
      << QString();
  // Inputs and results are JSON strings, not numbers, so they keep the exact texts that were typed
  // or shown.
  QTest::newRow("json") << QStringList{"torsion", "--json"} << c << 0
                        << QStringLiteral(
                               "{\"page\":\"torsion\",\"inputs\":{\"D\":\"82\",\"d\":\"35\","
                               "\"T\":\"5000\",\"sigma-s\":\"650\",\"n\":\"2\"},\"results\":{"
                               "\"tau_max\":\"47.7702767624291\",\"tau_allow\":\"162.5\"},"
                               "\"verdict\":\"设计参数安全\",\"safe\":true}\n")
                        << QString();
  QTest::newRow("an option of the other page")
      << QStringList{"torsion", "--F", "1"} << c << 2 << QString()
      << exe + QStringLiteral(": unknown option --F; '") + exe +
             QStringLiteral(" torsion --help' lists the options.\n");
  QTest::newRow("an option without its text")
      << QStringList{"axial", "--F"} << c << 2 << QString()
      << exe + QStringLiteral(": option --F needs a text; '") + exe +
             QStringLiteral(" axial --help' lists the options.\n");
  QTest::newRow("an option twice")
      << QStringList{"axial", "--F", "1", "--F", "2"} << c << 2 << QString()
      << exe + QStringLiteral(": option --F given twice; '") + exe +
             QStringLiteral(" axial --help' lists the options.\n");
  QTest::newRow("batch without a page")
      << QStringList{"batch"} << c << 2 << QString()
      << exe + QStringLiteral(": batch needs a page, torsion or axial; '") + exe +
             QStringLiteral(" batch --help' lists the options.\n");
}

void ReportTest::commandLineErrorsAndUsage() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, lang);
  QFETCH(int, exitCode);
  QFETCH(QString, out);
  QFETCH(QString, err);
  const CommandRun run = RunCommand(arguments, {}, lang);
  QCOMPARE(run.err, err);
  QCOMPARE(run.out, out);
  QCOMPARE(run.exitCode, exitCode);
}

// Quotes a cell only where it holds a comma or a quote. The quotes inside are doubled before the
// outer pair is added, as otherwise the outer pair would be doubled too: "3" with its quotes
// becomes """3""". It writes the comma dialect only.
QString CsvCell(const std::string& text) {
  QString cell = QString::fromStdString(text);
  if (cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"'))) {
    cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    cell = QLatin1Char('"') + cell + QLatin1Char('"');
  }
  return cell;
}

// A few thousand rows, errors among them, against the same check run one row at a time; and a
// few rows against the single command.
void ReportTest::batchAgainstSingleRuns() {
  // A fixed seed gives the same rows in each run, so a failure can be repeated.
  QRandomGenerator random(18);
  QByteArray input = "D,d,T,sigma-s,n\n";
  QString expected = QStringLiteral("tau_max,tau_allow,verdict,error\n");
  QList<QStringList> rows;
  // Texts at the edges of reading a number: empty, no number, zero with and without a sign, too
  // large and too small for a double, quotes that the CSV must escape, and a blank in the middle.
  const QStringList odd = {"", "x", "0", "-0", "1e5000", "\"3\"", "8 2", "1E-4000"};
  for (int i = 0; i < 3000; ++i) {
    QStringList row;
    // The upper bounds are excluded. D runs from 1 to 399 and d from 0 to 299, so d can equal or
    // exceed D, and n runs from 0 to 4, where 0 fails the check. Errors thus also come up in rows
    // without an odd text.
    row << QString::number(random.bounded(1, 400)) << QString::number(random.bounded(0, 300))
        << QString::number(random.bounded(-100000, 100000)) + QStringLiteral(".25")
        << QString::number(random.bounded(100, 1500)) << QString::number(random.bounded(0, 5));
    if (i % 7 == 0) row[random.bounded(5)] = odd[random.bounded(odd.size())];
    rows << row;
  }
  for (const QStringList& row : rows) {
    QStringList cells;
    for (const QString& text : row) cells << CsvCell(text.toStdString());
    input += cells.join(QLatin1Char(',')).toUtf8() + (rows.size() % 2 ? "\n" : "\r\n");
    const yingli::CheckRun run = RunOf(Page::kTorsion, row);
    if (run.failed) {
      // A failed row leaves its three result cells empty and puts the message in the fourth; a row
      // that succeeds ends in a comma with the error cell empty.
      expected += QStringLiteral(",,,") + CsvCell(run.error) + '\n';
    } else {
      expected += CsvCell(run.results[0]) + ',' + CsvCell(run.results[1]) + ',' +
                  (run.verdict == checks::Verdict::kSafe ? QStringLiteral("设计参数安全")
                                                         : QStringLiteral("设计参数不安全")) +
                  QStringLiteral(",\n");
    }
  }
  const CommandRun batch = RunCommand({"batch", "torsion"}, input);
  QCOMPARE(batch.exitCode, 0);
  QCOMPARE(batch.err, QString());
  const QStringList got = batch.out.split(QLatin1Char('\n'));
  const QStringList want = expected.split(QLatin1Char('\n'));
  // The sizes must agree before the loop, which takes its length from want and uses the same index
  // in got.
  QCOMPARE(got.size(), want.size());
  for (qsizetype i = 0; i < want.size(); ++i) {
    QVERIFY2(
        got[i] == want[i],
        qPrintable(QStringLiteral("row %1: %2 != %3").arg(QString::number(i), got[i], want[i])));
  }
  // The single command on a handful of rows gives the batch's texts.
  for (qsizetype i = 0; i < 12; ++i) {
    const QStringList& row = rows[i * 37];
    const CommandRun single = RunCommand({"torsion", "--D", row[0], "--d", row[1], "--T", row[2],
                                          "--sigma-s", row[3], "--n", row[4]});
    // A plain split is enough for a row that succeeds, because with a decimal point none of its
    // cells holds a comma or is quoted.
    const QStringList cells = got[i * 37 + 1].split(QLatin1Char(','));
    if (single.exitCode == 0) {
      QCOMPARE(single.out, QStringLiteral("tau_max=%1\ntau_allow=%2\nverdict=%3\n")
                               .arg(cells[0], cells[1], cells[2]));
    } else {
      QCOMPARE(single.exitCode, 1);
      QVERIFY2(got[i * 37 + 1].startsWith(QStringLiteral(",,,")), qPrintable(got[i * 37 + 1]));
    }
  }
  // Wrong column counts and an empty input.
  const CommandRun short_ = RunCommand({"batch", "axial"}, "1,2\n650,2,95,70,5000");
  QCOMPARE(short_.out, QStringLiteral("sigma,F_allow,F_allow_kgf,error\n"
                                      ",,,\"expected 5 values, found 2\"\n"
                                      "1.54332066028505,1052924.4128047,105292.44128047,\n"));
}

// A spreadsheet's CSV: "CSV UTF-8" starts with a byte order mark, and under a decimal comma the
// cells are separated by ";". The results come back in the same dialect, with LF line ends.
void ReportTest::batchWritesTheDialectItRead_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("lang");
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<QByteArray>("output");
  const QString c = QStringLiteral("C.UTF-8");
  const QString de = QStringLiteral("de_DE.UTF-8");
  QTest::newRow("the mark skipped, its names' row recognised, the mark written back")
      << QStringList{"batch", "torsion"} << c
      << QByteArray(
             "\xEF\xBB\xBF"
             "D,d,T,sigma-s,n\r\n82,35,5000,650,2\r\n")
      << QByteArray(
             "\xEF\xBB\xBF"
             "tau_max,tau_allow,verdict,error\n"
             "47.7702767624291,162.5,设计参数安全,\n");
  // "82,5,35" has no ";" and is therefore a single value, hence "found 1". The message holds a
  // comma but stays unquoted, since in this dialect only ";" separates cells.
  QTest::newRow("\";\" under a decimal comma, written back with \";\" and unquoted commas")
      << QStringList{"batch", "torsion"} << de
      << QByteArray("D;d;T;sigma-s;n\n82,5;35;5000;650;2\n82,5,35\n")
      << QByteArray(
             "tau_max;tau_allow;verdict;error\n"
             "46,8683267497999;162,5;设计参数安全;\n"
             ";;;expected 5 values, found 1\n");
  // The decimal mark is a point here, yet the cells are separated by ";", so the separator has to
  // come from the input and not from the locale. The quoted "5;0" is one cell, and the message
  // that repeats it must be quoted again.
  QTest::newRow("both, with an error's \";\" quoted")
      << QStringList{"batch", "axial"} << c
      << QByteArray(
             "\xEF\xBB\xBF"
             "650;2;95;70;5000\r\n650;2;95;70;\"5;0\"\r\n")
      << QByteArray(
             "\xEF\xBB\xBF"
             "sigma;F_allow;F_allow_kgf;error\n"
             "1.54332066028505;1052924.4128047;105292.44128047;\n"
             ";;;\"'5;0' is not a valid floating point value.\"\n");
}

void ReportTest::batchWritesTheDialectItRead() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, lang);
  QFETCH(QByteArray, input);
  QFETCH(QByteArray, output);
  const CommandRun run = RunCommand(arguments, input, lang);
  QCOMPARE(run.err, QString());
  QCOMPARE(run.exitCode, 0);
  // Compared as bytes, since the decoded text would no longer show whether the mark was written.
  QCOMPARE(run.bytes, output);
}

namespace {

// Answers the next modal dialog of type Dialog with answer, from the dialog's own event loop.
template <class Dialog, class Answer>
void AnswerNextDialog(Answer answer) {
  // The key click that opens a modal dialog returns only after the dialog closes, so this must be
  // called before it. The timer keeps running inside the dialog's event loop and looks for the
  // dialog every 10 ms. It lives on the heap because it outlasts this function.
  auto* timer = new QTimer;
  timer->setInterval(10);
  // Timer and answer are captured by value, since this function has returned by the time the timer
  // fires. What answer itself refers to must live until the dialog has been answered.
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible()) {
        // Stopped before the answer, which may run events and would otherwise be called a second
        // time. The timer cannot be deleted directly inside its own signal, so deletion is left to
        // the event loop.
        timer->stop();
        timer->deleteLater();
        answer(dialog);
        return;
      }
    }
  });
  timer->start();
}

}  // namespace

void ReportTest::ctrlSSavesTheShownPage() {
  // The window saves inside the test process, so the variable is set here and not through
  // RunCommand. It fixes the date in the proposed file name.
  qputenv("SOURCE_DATE_EPOCH", "1797465600");
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  window_test::ShowPage(form.ui.PageControl1, 0);
  QTemporaryDir dir;
  // Given without an ending on purpose: the file that must appear is "saved.pdf", so the dialog or
  // the window has to add it.
  const QString path = dir.filePath(QStringLiteral("saved"));
  QString proposed;
  AnswerNextDialog<QFileDialog>([&](QFileDialog* dialog) {
    // Read before selectFile replaces the proposal with the test's own path.
    proposed = dialog->selectedFiles().value(0);
    dialog->selectFile(path);
    // accept is protected in QFileDialog, but as a slot it can be called by name.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
  QTRY_VERIFY(QFile::exists(path + QStringLiteral(".pdf")));
  QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("扭转校核-2026-12-17.pdf"));
  // The press ran: the window shows the results that the report states.
  QCOMPARE(form.ui.Edit4->text(), QStringLiteral("47.7702767624291"));
  const QString text = PdfText(path + QStringLiteral(".pdf"));
  QVERIFY2(text.contains(QStringLiteral("47.7702767624291 MPa")), qPrintable(text));

  // An error: the box, and no dialog and no file.
  window_test::Type(form.ui.Edit6, QStringLiteral("0"));
  // The offscreen platform gives the window no activation back when the dialog closes; a
  // window manager does.
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  window_test::ErrorBoxWatcher watcher;
  const window_test::ErrorBox box =
      watcher.Run([&] { QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier); });
  QVERIFY(box.shown);
  QCOMPARE(box.text, QStringLiteral("Floating point division by zero."));
  // After the error box has been answered no save dialog may be waiting behind it.
  QVERIFY(QApplication::activeModalWidget() == nullptr);
  qunsetenv("SOURCE_DATE_EPOCH");
}

void ReportTest::saveDialogOpensInTheDocumentsFolderOrHome_data() {
  // A null text writes no user-dirs.dirs at all, which differs from an empty file. An empty
  // expected folder stands for home itself.
  QTest::addColumn<QString>("userDirs");     // ~/.config/user-dirs.dirs; null for none
  QTest::addColumn<QStringList>("folders");  // made in home
  QTest::addColumn<QStringList>("files");    // made in home
  QTest::addColumn<QString>("expected");     // the folder the dialog opens in, in home
  const QString named = QStringLiteral("XDG_DOCUMENTS_DIR=\"$HOME/文档\"\n");
  QTest::newRow("the documents folder that user-dirs.dirs names")
      << named << QStringList{"文档"} << QStringList{} << "文档";
  // ~/Documents exists here, so the row shows that a missing named folder leads to home and not to
  // the usual English name.
  QTest::newRow("home when the folder that user-dirs.dirs names is missing")
      << named << QStringList{"Documents"} << QStringList{} << "";
  // The path exists but is no folder, so a test for existence alone would give the wrong place.
  QTest::newRow("home when the documents folder is a file")
      << named << QStringList{} << QStringList{"文档"} << "";
  QTest::newRow("~/Documents without user-dirs.dirs")
      << QString() << QStringList{"Documents"} << QStringList{} << "Documents";
  QTest::newRow("home without user-dirs.dirs and without ~/Documents")
      << QString() << QStringList{} << QStringList{} << "";
}

// The folder and the file that Ctrl+S's dialog proposes, under another home, when the program was
// started in a folder of its own.
void ReportTest::saveDialogOpensInTheDocumentsFolderOrHome() {
  QFETCH(QString, userDirs);
  QFETCH(QStringList, folders);
  QFETCH(QStringList, files);
  QFETCH(QString, expected);
  QTemporaryDir dir;
  const QString home = dir.filePath(QStringLiteral("home"));
  const QString config = home + QStringLiteral("/.config");
  QVERIFY(QDir().mkpath(config) && QDir().mkpath(dir.filePath(QStringLiteral("started"))));
  for (const QString& folder : folders) QVERIFY(QDir(home).mkpath(folder));
  for (const QString& name : files) {
    QFile file(home + QLatin1Char('/') + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
  if (!userDirs.isNull()) {
    QFile file(config + QStringLiteral("/user-dirs.dirs"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(userDirs.toUtf8());
  }
  // qgetenv returns a null array for a variable that is not set, which the guard uses to tell
  // unset from empty.
  const QByteArray savedHome = qgetenv("HOME");
  const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
  const QString savedCurrent = QDir::currentPath();
  // A failed QVERIFY or QCOMPARE returns from the function at once, and without the guard the
  // later tests would run with a home that has been deleted. It is declared after dir and so runs
  // before the folder is removed, while the form, declared later still, is destroyed before the
  // environment changes back.
  const auto restore = qScopeGuard([&] {
    qputenv("HOME", savedHome);
    savedConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", savedConfig);
    qunsetenv("SOURCE_DATE_EPOCH");
    QDir::setCurrent(savedCurrent);
  });
  qputenv("HOME", QFile::encodeName(home));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
  qputenv("SOURCE_DATE_EPOCH", "1797465600");
  // A folder apart from home, so that a dialog opening in the current directory by mistake is
  // noticed.
  QVERIFY(QDir::setCurrent(dir.filePath(QStringLiteral("started"))));

  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  window_test::ShowPage(form.ui.PageControl1, 0);
  QString opened;
  QString proposed;
  // The dialog is rejected after its proposal has been noted, so nothing is saved. The comparisons
  // below need no waiting, as the key click returns after the dialog has closed.
  AnswerNextDialog<QFileDialog>([&](QFileDialog* dialog) {
    opened = dialog->directory().absolutePath();
    proposed = dialog->selectedFiles().value(0);
    dialog->reject();
  });
  QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
  const QString folder = expected.isEmpty() ? home : home + QLatin1Char('/') + expected;
  QCOMPARE(opened, folder);
  QCOMPARE(proposed, folder + QStringLiteral("/扭转校核-2026-12-17.pdf"));
}

void ReportTest::ctrlPPrintsToFile() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  window_test::ShowPage(form.ui.PageControl1, 1);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("printed.pdf"));
  AnswerNextDialog<QPrintDialog>([&](QPrintDialog* dialog) {
    // The print dialog's own printer is sent to a PDF file before the dialog is accepted, so the
    // test needs no printer and can read the page back with PdfText.
    dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog->printer()->setOutputFileName(path);
    dialog->done(QDialog::Accepted);
  });
  QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
  QTRY_VERIFY(QFile::exists(path));
  const QString text = PdfText(path);
  QVERIFY2(text.contains(QStringLiteral("轴的拉压应力计算书")), qPrintable(text));
  QVERIFY2(text.contains(form.ui.Edit14->text()), qPrintable(text));
}

YINGLI_WINDOW_TEST_MAIN(ReportTest)
#include "report_test.moc"

// What the report writer patches into the PDF that Qt writes, read back from the files that the
// command line writes: the document's dates are the report's time in UTC, each font's /BaseFont
// carries its subset's tag, and the cross-reference table leads qpdf to every object. One table
// of reports, each made once, serves the three.

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "window_test_support.h"

namespace {

struct Program {
  int exitCode = -1;
  QByteArray out;
  QString err;
};

Program Run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(program, arguments);
  if (!process.waitForStarted()) {
    return {-1, {}, program + QStringLiteral(" did not start (scripts/packages-test.txt has it)")};
  }
  process.waitForFinished(120000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

// A report as the command line wrote it, and the time around the writing.
struct Report {
  QString path;
  QString problem;  // why there is none
  QDateTime before;
  QDateTime after;
};

// The objects of a PDF as qpdf reads them ("obj:7 0 R" and "trailer", each with its "value").
class PdfObjects {
 public:
  explicit PdfObjects(const QString& path) {
    const Program qpdf = Run(QStringLiteral("qpdf"), {"--json=2", "--json-key=qpdf", path});
    const QJsonArray parts = QJsonDocument::fromJson(qpdf.out).object().value("qpdf").toArray();
    objects_ = parts.at(1).toObject();
    problem_ = objects_.isEmpty() ? QStringLiteral("qpdf read no objects: ") + qpdf.err : QString();
  }
  const QString& problem() const { return problem_; }
  QJsonObject trailer() const {
    return objects_.value("trailer").toObject().value("value").toObject();
  }
  // The dictionary that a reference ("21 0 R") names.
  QJsonObject at(const QJsonValue& reference) const {
    return objects_.value(QStringLiteral("obj:") + reference.toString())
        .toObject()
        .value("value")
        .toObject();
  }
  // Every dictionary that is not a stream's, by its reference.
  QList<QPair<QString, QJsonObject>> dictionaries() const {
    QList<QPair<QString, QJsonObject>> all;
    for (auto it = objects_.begin(); it != objects_.end(); ++it) {
      const QJsonValue value = it.value().toObject().value("value");
      if (value.isObject()) all.append({it.key(), value.toObject()});
    }
    return all;
  }

 private:
  QJsonObject objects_;
  QString problem_;
};

// A PDF text string as qpdf gives it: "u:" and the text.
QString PdfText(const QJsonValue& value) {
  return value.toString().startsWith("u:") ? value.toString().mid(2) : QString();
}

}  // namespace

class PdfStampTest : public QObject {
  Q_OBJECT

 private slots:
  void datesAreTheReportsTimeInUtc_data() { Reports(); }
  void datesAreTheReportsTimeInUtc();
  void eachFontNamesItsSubset_data() { Reports(); }
  void eachFontNamesItsSubset();
  void crossReferencesLeadToEveryObject_data() { Reports(); }
  void crossReferencesLeadToEveryObject();

 private:
  static void Reports();
  const Report& Written();

  QTemporaryDir dir_;
  QHash<QString, Report> reports_;  // by the row's tag, as each test function runs every row
};

namespace {

// The reports: both pages, a decimal comma, E-notation results, SOURCE_DATE_EPOCH near and far,
// unset and out of range, and machines in zones where Qt's date has another length than ours.
struct ReportCase {
  const char* rule;
  const char* arguments;  // of yingli, before --report, split at blanks
  const char* lang;
  const char* zone;   // TZ of the machine that writes it
  const char* epoch;  // SOURCE_DATE_EPOCH; none for nullptr
  const char* date;   // the PDF date expected; the time of writing for nullptr
};
const ReportCase kReports[] = {
    {"torsion defaults in UTC: SOURCE_DATE_EPOCH to the second", "torsion", "C.UTF-8", "UTC",
     "1700000000", "D:20231114221320Z"},
    {"axial defaults at UTC+8: the date in UTC, not in the machine's zone", "axial", "C.UTF-8",
     "Asia/Shanghai", "1700000000", "D:20231114221320Z"},
    {"SOURCE_DATE_EPOCH=0 at UTC-3:30: the first second of 1970", "torsion", "C.UTF-8",
     "America/St_Johns", "0", "D:19700101000000Z"},
    {"a decimal comma on a German desktop", "torsion --D 82,5 --n 2,5", "de_DE.UTF-8",
     "Europe/Berlin", "1750000000", "D:20250615150640Z"},
    {"E-notation results of a force of 1E-20 N", "axial --F 1E-20", "C.UTF-8", "UTC", "1797465600",
     "D:20261217000000Z"},
    {"the last second a four-digit year holds", "torsion", "C.UTF-8", "Asia/Shanghai",
     "253402300799", "D:99991231235959Z"},
    {"SOURCE_DATE_EPOCH past 9999, which no PDF date holds: the time of writing", "torsion",
     "C.UTF-8", "Asia/Shanghai", "253402300800", nullptr},
    {"no SOURCE_DATE_EPOCH: the time of writing, in UTC", "axial", "C.UTF-8", "America/St_Johns",
     nullptr, nullptr},
};

}  // namespace

void PdfStampTest::Reports() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("lang");
  QTest::addColumn<QString>("zone");
  QTest::addColumn<QString>("epoch");  // null for none
  QTest::addColumn<QString>("date");   // null for the time of writing
  for (const ReportCase& report : kReports) {
    QTest::newRow(report.rule) << QString(report.arguments).split(' ') << QString(report.lang)
                               << QString(report.zone) << QString(report.epoch)
                               << QString(report.date);
  }
}

// The row's report, written by the command line the first time a test function asks for it.
const Report& PdfStampTest::Written() {
  const QString tag = QString::fromUtf8(QTest::currentDataTag());
  if (const auto found = reports_.constFind(tag); found != reports_.cend()) return *found;
  QFETCH(QStringList, arguments);
  QFETCH(QString, lang);
  QFETCH(QString, zone);
  QFETCH(QString, epoch);
  Report report;
  report.path = dir_.filePath(QStringLiteral("%1.pdf").arg(reports_.size()));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SOURCE_DATE_EPOCH"}) {
    env.remove(QString::fromLatin1(name));
  }
  env.insert(QStringLiteral("LANG"), lang);
  env.insert(QStringLiteral("TZ"), zone);
  if (!epoch.isNull()) env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), epoch);
  // Whole seconds, as the PDF's dates have.
  report.before = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
  const Program yingli =
      Run(QStringLiteral(YINGLI_EXECUTABLE), arguments + QStringList{"--report", report.path}, env);
  report.after = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
  if (yingli.exitCode != 0 || !yingli.err.isEmpty()) {
    report.problem = QStringLiteral("yingli %1: exit code %2, %3")
                         .arg(arguments.join(' '), QString::number(yingli.exitCode), yingli.err);
  }
  return *reports_.insert(tag, report);
}

// /CreationDate and /ModDate in the document information, both the report's time.
void PdfStampTest::datesAreTheReportsTimeInUtc() {
  QFETCH(QString, date);
  const Report& report = Written();
  QVERIFY2(report.problem.isEmpty(), qPrintable(report.problem));
  const PdfObjects pdf(report.path);
  QVERIFY2(pdf.problem().isEmpty(), qPrintable(pdf.problem()));
  const QJsonObject info = pdf.at(pdf.trailer().value("/Info"));
  const QString created = PdfText(info.value("/CreationDate"));
  if (date.isNull()) {
    static const QRegularExpression utc(QStringLiteral("^D:(\\d{14})Z$"));
    const QRegularExpressionMatch match = utc.match(created);
    QVERIFY2(match.hasMatch(), qPrintable(created));
    const QDateTime stated(QDate::fromString(match.captured(1).left(8), "yyyyMMdd"),
                           QTime::fromString(match.captured(1).mid(8), "HHmmss"), Qt::UTC);
    QVERIFY2(stated >= report.before && stated <= report.after,
             qPrintable(QStringLiteral("%1 is not between %2 and %3")
                            .arg(created, report.before.toString(Qt::ISODate),
                                 report.after.toString(Qt::ISODate))));
  } else {
    QCOMPARE(created, date);
  }
  QCOMPARE(PdfText(info.value("/ModDate")), created);
}

// A subset's tag in each font's /BaseFont, Type0 and CIDFont alike: the /FontName of the
// font's own descriptor, which a Type0 font has through its descendant.
void PdfStampTest::eachFontNamesItsSubset() {
  const Report& report = Written();
  QVERIFY2(report.problem.isEmpty(), qPrintable(report.problem));
  const PdfObjects pdf(report.path);
  QVERIFY2(pdf.problem().isEmpty(), qPrintable(pdf.problem()));
  static const QRegularExpression tagged(QStringLiteral("^/[A-Z]{6}\\+\\S+$"));
  QStringList fonts;
  for (const auto& [reference, font] : pdf.dictionaries()) {
    if (font.value("/Type") != QStringLiteral("/Font")) continue;
    const QJsonObject cidFont = font.value("/Subtype") == QStringLiteral("/Type0")
                                    ? pdf.at(font.value("/DescendantFonts").toArray().at(0))
                                    : font;
    const QString fontName = pdf.at(cidFont.value("/FontDescriptor")).value("/FontName").toString();
    const QString baseFont = font.value("/BaseFont").toString();
    QVERIFY2(tagged.match(fontName).hasMatch(), qPrintable(reference + ": " + fontName));
    QVERIFY2(
        baseFont == fontName,
        qPrintable(
            QStringLiteral("%1: /BaseFont %2, /FontName %3").arg(reference, baseFont, fontName)));
    fonts << baseFont;
  }
  // The report's face, as a Type0 font and its CIDFont.
  QCOMPARE(fonts.filter(QRegularExpression("\\+WenQuanYiMicroHei$")).size(), 2);
}

// qpdf reads every object where the table says it is, and finds nothing else wrong.
void PdfStampTest::crossReferencesLeadToEveryObject() {
  const Report& report = Written();
  QVERIFY2(report.problem.isEmpty(), qPrintable(report.problem));
  const Program check = Run(QStringLiteral("qpdf"), {"--check", report.path});
  QVERIFY2(check.exitCode == 0 && check.err.isEmpty(),
           qPrintable(
               QStringLiteral("qpdf --check: exit code %1\n%2%3")
                   .arg(QString::number(check.exitCode), check.err, QString::fromUtf8(check.out))));
  QVERIFY2(check.out.contains("No syntax or stream encoding errors found"), check.out.constData());
}

YINGLI_WINDOW_TEST_MAIN(PdfStampTest)
#include "pdf_stamp_test.moc"

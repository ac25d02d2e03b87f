#include "yingli/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextDocument>

#include "checks/size_series.h"
#include "numeric/arithmetic.h"
#include "numeric/decimal_mark.h"
#include "numeric/format.h"
#include "numeric/parse.h"
#include "yingli/cross_section_figure.h"
#include "yingli/pdf_stamp.h"

namespace yingli {

namespace {

// The report's one face: it has the Chinese, the Greek and the digits, and Debian ships it
// (fonts-wqy-microhei), so the same glyphs are embedded on every machine.
const QString kFontFamily = QStringLiteral("WenQuanYi Micro Hei");
constexpr qreal kFontPoints = 10;
const QString kFigureMarker = QStringLiteral("〔截面图〕");
// The figure's width, 180 of its units, is 60 mm on the page.
constexpr double kFigureUnitsPerMillimetre = 3;

QString Html(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toHtmlEscaped();
}

// Symbols are written in HTML in the page tables (σ<sub>s</sub>); taken as they are.
QString Markup(std::string_view markup) {
  return QString::fromUtf8(markup.data(), static_cast<qsizetype>(markup.size()));
}

// A number is never broken across lines.
QString Value(const std::string& text) {
  return QStringLiteral("<span style=\"font-weight:600; white-space:nowrap\">%1</span>")
      .arg(Html(text));
}

// d/D for the drawing, from the texts of D and d; a shaft the drawing cannot show to scale is
// drawn at 0.45.
double DrawnRatio(const std::string& outerText, const std::string& innerText, char mark) {
  numeric::Extended outer{};
  numeric::Extended inner{};
  if (!numeric::TryParseNumberText(outerText, mark, outer) ||
      !numeric::TryParseNumberText(innerText, mark, inner)) {
    return 0.45;
  }
  const double ratio = numeric::StoreDouble(inner) / numeric::StoreDouble(outer);
  return std::isfinite(ratio) && ratio >= 0.15 && ratio <= 0.85 ? ratio : 0.45;
}

double DrawnRatio(const CheckRun& run) {
  return DrawnRatio(ValueNamed(run, "D"), ValueNamed(run, "d"), run.mark);
}

// One step of the calculation: what it computes, its formula, the formula with the values, and
// its result with its unit.
struct Step {
  QString name;
  QString formula;
  QString substituted;
  QString result;
};

QString StepsTable(const QList<Step>& steps) {
  QString html = QStringLiteral(
      "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"5\" "
      "style=\"border-collapse:collapse; border-color:#000\">"
      "<tr><th width=\"7%\">序号</th><th width=\"17%\">计算项</th><th>公式 / 代入数值</th>"
      "<th width=\"30%\">结果</th></tr>");
  int number = 1;
  for (const Step& step : steps) {
    html +=
        QStringLiteral(
            "<tr><td rowspan=\"2\" align=\"center\">%1</td><td rowspan=\"2\">%2</td>"
            "<td>%3</td><td rowspan=\"2\" align=\"right\">%4</td></tr><tr><td>%5</td></tr>")
            .arg(QString::number(number++), step.name, step.formula, step.result, step.substituted);
  }
  return html + QStringLiteral("</table>");
}

QString WithUnit(const QString& valueHtml, std::string_view unit) {
  return QStringLiteral("<span style=\"white-space:nowrap\">%1&nbsp;%2</span>")
      .arg(valueHtml, Html(unit));
}

QString WithUnit(const std::string& value, std::string_view unit) {
  return WithUnit(Value(value), unit);
}

// The pattern's markup with each name in braces replaced by what valueOf makes of it.
template <typename ValueOf>
QString Filled(std::string_view pattern, ValueOf valueOf) {
  QString html;
  std::size_t at = 0;
  for (std::size_t open; (open = pattern.find('{', at)) != std::string_view::npos;) {
    const std::size_t close = pattern.find('}', open);
    if (close == std::string_view::npos) break;
    html +=
        Markup(pattern.substr(at, open - at)) + valueOf(pattern.substr(open + 1, close - open - 1));
    at = close + 1;
  }
  return html + Markup(pattern.substr(at));
}

// A step's text with the run's values: the inputs as typed, the values the check computed on
// the way in bold, as a checker recomputing the step by hand compares them.
QString Substituted(const CheckRun& run, std::string_view pattern) {
  return Filled(pattern, [&run](std::string_view name) {
    const bool computed =
        std::find(kQuantityNames.begin(), kQuantityNames.end(), name) != kQuantityNames.end();
    const std::string value = ValueNamed(run, name);
    return computed ? Value(value) : Html(value);
  });
}

QList<Step> Steps(const CheckRun& run) {
  QList<Step> steps;
  for (const StepInfo& step : InfoOf(run.page).steps) {
    const std::string value = ValueNamed(run, step.result);
    QString result = step.unit.empty() ? Value(value) : WithUnit(value, step.unit);
    if (step.approximate) result = QStringLiteral("≈ ") + result;
    steps.append(
        {Markup(step.caption), Markup(step.formula), Substituted(run, step.substitution), result});
  }
  return steps;
}

// The page's conclusion: its text with the run's values, the verdict in its colour.
QString Conclusion(const CheckRun& run) {
  const bool safe = run.verdict == checks::Verdict::kSafe;
  return Filled(InfoOf(run.page).conclusion, [&run, safe](std::string_view name) {
    if (name == "verdict") {
      return QStringLiteral("<span style=\"font-size:13pt; font-weight:700; color:%1\">%2</span>")
          .arg(safe ? QStringLiteral("#008000") : QStringLiteral("#d00000"),
               Html(safe ? kSafeText : kUnsafeText));
    }
    if (name == "relation") return safe ? QStringLiteral("≤") : QStringLiteral("&gt;");
    const bool magnitude = name.size() > 2 && name.starts_with('|') && name.ends_with('|');
    std::string value = ValueNamed(run, magnitude ? name.substr(1, name.size() - 2) : name);
    if (magnitude && value.starts_with('-')) value.erase(0, 1);
    return Value(value);
  });
}

QString AssumptionList(const QStringList& items) {
  QString html = QStringLiteral("<ol>");
  for (const QString& item : items) html += QStringLiteral("<li>%1</li>").arg(item);
  return html + QStringLiteral("</ol>");
}

QString DecimalMarkAssumption(char mark) {
  return QStringLiteral("已知条件为输入框中的原文；数值中的小数点为桌面设置的“%1”。")
      .arg(QString(QChar::fromLatin1(mark)).toHtmlEscaped());
}

QString DigitsAssumption() {
  return QStringLiteral(
      "全部运算为 80 位扩展精度浮点运算（64 位有效位，就近舍入），结果按 15 位有效数字显示，"
      "与程序窗口显示的数字相同。");
}

QString Assumptions(const CheckRun& run) {
  QStringList items;
  for (const std::string_view item : InfoOf(run.page).assumptions) items << Markup(item);
  items << DigitsAssumption() << DecimalMarkAssumption(run.mark);
  return AssumptionList(items);
}

// A row of the given data: its name, its symbol (markup), the text as typed and its unit.
struct Given {
  QString caption;
  QString symbol;
  std::string text;
  std::string_view unit;
};

QString Heading(const QString& text) {
  return QStringLiteral("<h2 style=\"font-size:12pt; margin-top:10px; margin-bottom:4px\">%1</h2>")
      .arg(text);
}

// The frame every report shares: the title, the date and the program; the given data beside
// the figure; the steps, the conclusion, the assumptions; the lines to sign.
QString Document(const QString& title, const QDateTime& when, const QList<Given>& given,
                 const QString& steps, const QString& conclusion, const QString& assumptions) {
  QString html = QStringLiteral("<html><body>");
  html += QStringLiteral(
              "<h1 align=\"center\" style=\"font-size:16pt; font-weight:700; "
              "margin-bottom:4px\">%1</h1>"
              "<p align=\"center\">%2&nbsp;&nbsp;&nbsp;&nbsp;程序：%3 %4（轴的应力校核）</p>")
              .arg(title,
                   QStringLiteral("日期：") + when.toString(QStringLiteral("yyyy-MM-dd HH:mm")) +
                       (when.timeSpec() == Qt::UTC ? QStringLiteral(" UTC") : QString()),
                   QCoreApplication::applicationName().toHtmlEscaped(),
                   QCoreApplication::applicationVersion().toHtmlEscaped());

  html += Heading(QStringLiteral("一、已知条件"));
  html += QStringLiteral(
      "<table width=\"100%\"><tr><td width=\"58%\" valign=\"middle\">"
      "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"5\" "
      "style=\"border-collapse:collapse; border-color:#000\">"
      "<tr><th>名称</th><th>符号</th><th>输入值</th><th>单位</th></tr>");
  for (const Given& row : given) {
    html += QStringLiteral(
                "<tr><td>%1</td><td align=\"center\"><i>%2</i></td>"
                "<td align=\"right\">%3</td><td align=\"center\">%4</td></tr>")
                .arg(row.caption, row.symbol, Value(row.text),
                     row.unit.empty() ? QStringLiteral("—") : Html(row.unit));
  }
  html += QStringLiteral("</table></td><td align=\"center\" valign=\"middle\">") + kFigureMarker +
          QStringLiteral("<br/>空心圆轴横截面</td></tr></table>");

  html += Heading(QStringLiteral("二、计算过程")) + steps;
  html += Heading(QStringLiteral("三、结论")) + conclusion;
  html += Heading(QStringLiteral("四、计算假定")) + assumptions;
  html += QStringLiteral(
      "<table width=\"100%\" cellpadding=\"4\" style=\"margin-top:14px\">"
      "<tr><td>计算：________________</td><td>校核：________________</td>"
      "<td>审核：________________</td></tr>"
      "<tr><td>日期：____年__月__日</td><td>日期：____年__月__日</td>"
      "<td>日期：____年__月__日</td></tr></table>");
  return html + QStringLiteral("</body></html>");
}

QString ReportTitle(Page page) {
  return Markup(InfoOf(page).reportTitle);
}

// ---- the sizing's report ----

// A check's result text, or what stands for a check that ended in an error there.
QString ShownOr(const std::string& text) {
  return text.empty() ? QStringLiteral("（校核页在此计算出错，不通过）") : Value(text);
}

QString Colored(bool holds, const QString& text) {
  return QStringLiteral("<span style=\"font-weight:700; color:%1\">%2</span>")
      .arg(holds ? QStringLiteral("#008000") : QStringLiteral("#d00000"), text);
}

// A shaft's result text by its name in the page's results; none for another name.
const std::string* ResultNamed(const PageInfo& page, const checks::ShaftTexts& shaft,
                               std::string_view name) {
  for (std::size_t i = 0; i < page.results.size(); ++i) {
    if (page.results[i].name == name) return &shaft.results[i];
  }
  return nullptr;
}

// A value of the sizing by its name in the page's sizing texts: an option's text as typed, a
// result of the recommended shaft, its Wp, its allowable load, the share of it the load uses.
QString SizingValue(const PageInfo& page, const checks::SizingInputs& in,
                    const checks::SizingResult& r, std::string_view name) {
  for (const SizingOption& option : page.sizingOptions) {
    if (option.name == name) return Html(in.*option.target);
  }
  if (const std::string* text = ResultNamed(page, r.recommended, name)) return Value(*text);
  if (name == "Wp") return Value(r.polar_modulus);
  if (name == "allowed") return Value(r.allowed_load);
  if (name == "usage") return Value(r.usage);
  return {};
}

// The page's check of one shaft, as a line of the steps: its D, d and what decides it.
QString ShaftLine(const PageInfo& page, const checks::ShaftTexts& shaft, bool stiffness) {
  QString line = QStringLiteral("D = %1&nbsp;mm，d = %2&nbsp;mm：")
                     .arg(Value(shaft.outer), Value(shaft.inner));
  if (stiffness) {
    return line + QStringLiteral("θ = %1&nbsp;°/m %2 [θ]")
                      .arg(ShownOr(shaft.twist),
                           shaft.stiffness ? QStringLiteral("≤") : QStringLiteral("&gt;"));
  }
  return line + Filled(page.sizingShaftLine, [&](std::string_view name) {
           if (name == "verdict") {
             return Colored(shaft.strength, Html(shaft.strength ? kSafeText : kUnsafeText));
           }
           if (name == "≥") return shaft.strength ? QStringLiteral("≥") : QStringLiteral("&lt;");
           const std::string* text = ResultNamed(page, shaft, name);
           return text ? ShownOr(*text) : QString();
         });
}

QString SizingTitle(checks::Load load) {
  return Markup(PageSizing(load).sizingTitle);
}

QList<Step> SizingSteps(const checks::SizingInputs& in, const checks::SizingResult& r) {
  const PageInfo& page = PageSizing(in.load);
  const bool ratio = in.section == checks::Section::kRatio;
  const QString inner = ratio ? QStringLiteral("d = α · D（按 15 位有效数字显示）")
                              : QStringLiteral("d = %1&nbsp;mm（给定）").arg(Html(in.section_text));
  const checks::SizeSeries* series = checks::SizeSeriesNamed(in.series);
  const auto value = [&](std::string_view name) { return SizingValue(page, in, r, name); };
  const auto step = [&](const StepInfo& info) {
    return Step{Markup(info.caption), Markup(info.formula), Filled(info.substitution, value),
                WithUnit(value(info.result), info.unit)};
  };
  QList<Step> steps;
  for (const StepInfo& info : page.sizingSteps) steps.append(step(info));
  steps.append({QStringLiteral("按强度的最小外径"),
                Markup(page.sizingStrength) + QStringLiteral("（校核页的计算），") + inner +
                    QStringLiteral("；取通过的 15 位有效数字中最小的 D，第 15 位小 1 即不通过"),
                ShaftLine(page, r.strength_pass, false) + QStringLiteral("<br/>") +
                    ShaftLine(page, r.strength_fail, false),
                WithUnit(r.strength_outer, "mm")});
  if (r.stiffness_outer) {
    steps.append({QStringLiteral("按刚度的最小外径"),
                  QStringLiteral("|θ| ≤ [θ]，θ = T / (G · I<sub>p</sub>) · 180 / π，"
                                 "I<sub>p</sub> = π · D⁴ · (1 − α⁴) / 32（π 取精确值）"),
                  QStringLiteral("G = %1&nbsp;GPa，[θ] = %2&nbsp;°/m<br/>")
                          .arg(Html(in.shear_modulus_text), Html(in.twist_allow_text)) +
                      ShaftLine(page, *r.stiffness_pass, true) + QStringLiteral("<br/>") +
                      ShaftLine(page, *r.stiffness_fail, true),
                  WithUnit(*r.stiffness_outer, "mm")});
    steps.append(
        {QStringLiteral("最小外径"), QStringLiteral("取两者中的大者"),
         QStringLiteral("max(%1, %2)").arg(Value(r.strength_outer), Value(*r.stiffness_outer)),
         WithUnit(r.smallest_outer, "mm")});
  }
  steps.append(
      {QStringLiteral("推荐外径"),
       QStringLiteral("%1中不小于最小外径、且通过校核的第一档")
           .arg(series ? Html(series->caption) : QString()),
       ShaftLine(page, r.recommended, false) +
           (r.stiffness_outer ? QStringLiteral("<br/>") + ShaftLine(page, r.recommended, true)
                              : QString()),
       WithUnit(r.recommended.outer, "mm")});
  steps.append(step(page.sizingLoadStep));
  if (r.below) {
    QString below = ShaftLine(page, *r.below, false);
    if (r.stiffness_outer) below += QStringLiteral("<br/>") + ShaftLine(page, *r.below, true);
    steps.append({QStringLiteral("小一档"), QStringLiteral("同一系列中推荐外径的前一档"), below,
                  Colored(false, QStringLiteral("不通过"))});
  }
  return steps;
}

QString SizingConclusion(const checks::SizingResult& r) {
  QString text =
      QStringLiteral(
          "<p>推荐采用外径 D = %1&nbsp;mm、内径 d = %2&nbsp;mm 的轴：把这两个数原样输入校核页，"
          "校核页自己的计算%3。")
          .arg(Value(r.recommended.outer), Value(r.recommended.inner),
               Colored(true, QStringLiteral("通过")));
  if (r.below) {
    text += QStringLiteral("同一系列小一档的 D = %1&nbsp;mm %2。")
                .arg(Value(r.below->outer), Colored(false, QStringLiteral("不通过")));
  }
  return text + QStringLiteral("载荷占推荐轴许用载荷的 %1&nbsp;%。</p>").arg(Value(r.usage));
}

QString SizingAssumptions(const checks::SizingInputs& in) {
  QStringList items;
  for (const std::string_view item : PageSizing(in.load).sizingAssumptions) items << Markup(item);
  items << QStringLiteral(
               "最小外径在 15 位有效数字的数中逐一对分查找，每一步都由校核页的计算决定；"
               "第 15 位再小 1 即不通过。")
        << DigitsAssumption() << DecimalMarkAssumption(in.mark);
  return AssumptionList(items);
}

}  // namespace

QDateTime ReportTime() {
  const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
  bool ok = false;
  const qint64 seconds = epoch.toLongLong(&ok);
  if (ok && seconds >= 0 && seconds <= kLastPdfDateSecond)
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
  return QDateTime::currentDateTime();
}

QString ReportHtml(const CheckRun& run, const QDateTime& when) {
  const PageInfo& info = InfoOf(run.page);
  QList<Given> given;
  for (std::size_t i = 0; i < info.inputs.size(); ++i) {
    const InputInfo& input = info.inputs[i];
    given.append({Html(input.caption), Markup(input.symbol), run.inputs[i], input.unit});
  }
  return Document(ReportTitle(run.page), when, given, StepsTable(Steps(run)), Conclusion(run),
                  Assumptions(run));
}

void SetReportPageLayout(QPagedPaintDevice& device) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));
}

namespace {

// Lays a report's HTML out on the device's pages and paints it.
void PaintHtml(const QString& html, double drawnRatio, QPagedPaintDevice& device) {
  QTextDocument document;
  // Laid out in the device's own units, so that no screen's resolution or scale enters.
  document.documentLayout()->setPaintDevice(&device);
  QFont font(kFontFamily);
  font.setPointSizeF(kFontPoints);
  document.setDefaultFont(font);
  document.setDocumentMargin(0);
  document.setHtml(html);
  PlaceCrossSection(&document, kFigureMarker,
                    device.logicalDpiX() / 25.4 / kFigureUnitsPerMillimetre, drawnRatio);
  const QSizeF page(device.width(), device.height());
  document.setPageSize(page);

  QPainter painter(&device);
  for (int i = 0; i < document.pageCount(); ++i) {
    if (i > 0) device.newPage();
    painter.save();
    painter.translate(0, -i * page.height());
    document.drawContents(&painter, QRectF(QPointF(0, i * page.height()), page));
    painter.restore();
  }
}

// The PDF file's bytes of a report's HTML: the same HTML and time give the same bytes.
QByteArray PdfOf(const QString& html, double drawnRatio, const QString& title,
                 const QDateTime& when) {
  QByteArray bytes;
  // Qt's writer keeps the fonts in a hash and writes them, and names their subsets, in the hash's
  // order, which the seed that Qt draws for each run of the program changes. The writer's hashes
  // take a fixed seed, so that every run writes the same file.
  QHashSeed::setDeterministicGlobalSeed();
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    SetReportPageLayout(writer);
    writer.setResolution(600);
    writer.setTitle(title);
    writer.setCreator(QCoreApplication::applicationName() + QLatin1Char(' ') +
                      QCoreApplication::applicationVersion());
    PaintHtml(html, drawnRatio, writer);
  }
  QHashSeed::resetRandomGlobalSeed();
  return StampPdf(bytes, when);
}

QString WriteBytes(const QByteArray& pdf, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
    return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
  }
  return {};
}

}  // namespace

void PaintReport(const CheckRun& run, const QDateTime& when, QPagedPaintDevice& device) {
  PaintHtml(ReportHtml(run, when), DrawnRatio(run), device);
}

QByteArray ReportPdf(const CheckRun& run, const QDateTime& when) {
  return PdfOf(ReportHtml(run, when), DrawnRatio(run), ReportTitle(run.page), when);
}

QString SizingReportHtml(const checks::SizingInputs& in, const checks::SizingResult& result,
                         const QDateTime& when) {
  // The load and the material as the page names them.
  const PageInfo& page = PageSizing(in.load);
  QList<Given> given;
  for (const SizingOption& option : page.sizingOptions) {
    if (!option.defaultField) continue;
    const InputInfo& input = InputOf(page, option.name);
    given.append({Html(input.caption), Markup(input.symbol), in.*option.target, input.unit});
  }
  if (in.section == checks::Section::kRatio) {
    given.append({QStringLiteral("内外径之比"), QStringLiteral("α"), in.section_text, ""});
  } else {
    given.append({QStringLiteral("内径（给定）"), QStringLiteral("d"), in.section_text, "mm"});
  }
  if (result.stiffness_outer) {
    given.append({QStringLiteral("切变模量"), QStringLiteral("G"), in.shear_modulus_text, "GPa"});
    given.append({QStringLiteral("许用扭转角"), QStringLiteral("[θ]"), in.twist_allow_text, "°/m"});
  }
  given.append({QStringLiteral("尺寸系列"), QStringLiteral("—"), in.series, ""});
  return Document(SizingTitle(in.load), when, given, StepsTable(SizingSteps(in, result)),
                  SizingConclusion(result), SizingAssumptions(in));
}

void PaintSizingReport(const checks::SizingInputs& inputs, const checks::SizingResult& result,
                       const QDateTime& when, QPagedPaintDevice& device) {
  PaintHtml(SizingReportHtml(inputs, result, when),
            DrawnRatio(result.recommended.outer, result.recommended.inner, inputs.mark), device);
}

QString WriteSizingReportPdf(const checks::SizingInputs& inputs, const checks::SizingResult& result,
                             const QDateTime& when, const QString& path) {
  return WriteBytes(
      PdfOf(SizingReportHtml(inputs, result, when),
            DrawnRatio(result.recommended.outer, result.recommended.inner, inputs.mark),
            SizingTitle(inputs.load), when),
      path);
}

QString DefaultSizingReportFileName(checks::Load load, const QDate& date) {
  return Markup(PageSizing(load).sizingFileName) + QLatin1Char('-') +
         date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf");
}

QString WriteReportPdf(const CheckRun& run, const QDateTime& when, const QString& path) {
  return WriteBytes(ReportPdf(run, when), path);
}

namespace {

// Fonts and the PDF writer need a GUI application; the offscreen platform needs no display.
void StartOffscreenApplication() {
  if (!QCoreApplication::instance()) {
    static int argc = 3;
    static char program[] = "yingli";
    static char platformOption[] = "-platform";
    static char platformName[] = "offscreen";
    static char* argv[] = {program, platformOption, platformName, nullptr};
    // Qt's notes on the way (no runtime directory, and the like) are no output of a check.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
      if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
      }
    });
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
  }
}

}  // namespace

std::string WriteReportFile(const CheckRun& run, const std::string& path) {
  StartOffscreenApplication();
  return WriteReportPdf(run, ReportTime(), QString::fromLocal8Bit(path.c_str())).toStdString();
}

std::string WriteSizingReportFile(const checks::SizingInputs& inputs,
                                  const checks::SizingResult& result, const std::string& path) {
  StartOffscreenApplication();
  return WriteSizingReportPdf(inputs, result, ReportTime(), QString::fromLocal8Bit(path.c_str()))
      .toStdString();
}

QString ReportFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString DefaultReportFileName(Page page, const QDate& date) {
  return Markup(InfoOf(page).fileName) + QLatin1Char('-') +
         date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf");
}

}  // namespace yingli

// The time from Ctrl+S's dialog accepted to the file written: the report laid out, painted into
// a PDF and saved (target: well under 0.3 s). On the offscreen platform, as the command line's
// --report runs it.

#include <QDir>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include "numeric/environment.h"
#include "yingli/check_run.h"
#include "yingli/report.h"

namespace {

void BM_SaveReport(benchmark::State& state, yingli::Page page) {
  yingli::CheckRun run;
  const yingli::PageInfo& info = yingli::InfoOf(page);
  for (std::size_t i = 0; i < info.inputs.size(); ++i) {
    run.inputs[i] = std::string(yingli::DefaultText(info.inputs[i].field));
  }
  yingli::RunCheck(page, '.', run);
  const QString path = QDir::temp().filePath(QStringLiteral("yingli-report-bench.pdf"));
  const QDateTime when = yingli::ReportTime();
  for (auto _ : state) {
    benchmark::DoNotOptimize(yingli::WriteReportPdf(run, when, path));
  }
  QFile::remove(path);
}

BENCHMARK_CAPTURE(BM_SaveReport, torsion, yingli::Page::kTorsion)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveReport, axial, yingli::Page::kAxial)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  numeric::InitArithmeticEnvironment();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The batch's rows per second on one core: CSV rows of torsion and axial inputs from a file,
// results written to /dev/null, through the same path as `yingli batch` (reading in big blocks,
// formatting into one buffer). Target: at least 1,000,000 rows/s with the exact digits.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "numeric/environment.h"
#include "yingli/batch.h"

namespace {

constexpr int kRows = 200000;

std::string Rows(yingli::Page page) {
  std::mt19937 random(18);
  std::uniform_int_distribution<int> diameter(40, 400);
  std::uniform_int_distribution<int> load(1000, 900000);
  std::string csv;
  for (int i = 0; i < kRows; ++i) {
    const int D = diameter(random);
    const int d = D / 2 - 7;
    const std::string force = std::to_string(load(random)) + ".5";
    csv += page == yingli::Page::kTorsion
               ? std::to_string(D) + "," + std::to_string(d) + "," + force + ",650,2\n"
               : "650,2," + std::to_string(D) + "," + std::to_string(d) + "," + force + "\n";
  }
  return csv;
}

void BM_Batch(benchmark::State& state, yingli::Page page) {
  numeric::InitArithmeticEnvironment();
  char path[] = "/tmp/yingli-batch-XXXXXX";
  const int in = mkstemp(path);
  const std::string csv = Rows(page);
  if (in < 0 || write(in, csv.data(), csv.size()) != static_cast<ssize_t>(csv.size())) {
    state.SkipWithError("cannot write the input file");
    return;
  }
  unlink(path);
  const int out = open("/dev/null", O_WRONLY);
  for (auto _ : state) {
    lseek(in, 0, SEEK_SET);
    benchmark::DoNotOptimize(yingli::RunBatch(page, in, out));
  }
  close(in);
  close(out);
  state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK_CAPTURE(BM_Batch, torsion, yingli::Page::kTorsion)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Batch, axial, yingli::Page::kAxial)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

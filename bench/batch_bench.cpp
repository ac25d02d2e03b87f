// The batch's rows per second on one core: CSV rows of torsion and axial inputs from a file,
// results written to /dev/null, through the same path as `yingli batch` (reading in big blocks,
// formatting into one buffer). Target: at least 1,000,000 rows/s with the exact digits.
// And one long row, a quoted cell of 4 to 64 MB arriving in a pipe's 64 KiB blocks: its bytes
// per second stay the same at every length, as each byte is read once.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "numeric/environment.h"
#include "yingli/batch.h"
#include "yingli/batch_io.h"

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
    benchmark::DoNotOptimize(yingli::RunBatch(page, false, '.', in, out));
  }
  close(in);
  close(out);
  state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK_CAPTURE(BM_Batch, torsion, yingli::Page::kTorsion)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Batch, axial, yingli::Page::kAxial)->Unit(benchmark::kMillisecond);

// The text in blocks of a pipe's size.
class PipeBlocks : public yingli::ByteSource {
 public:
  explicit PipeBlocks(std::string_view text) : text_(text) {}
  std::string_view Next() override {
    const std::string_view block = text_.substr(0, yingli::kReadBlockSize);
    text_.remove_prefix(block.size());
    return block;
  }

 private:
  std::string_view text_;
};

class Discard : public yingli::ByteSink {
 public:
  bool Write(std::string_view) override { return true; }
};

// yingli batch size: rows of loads and sections (half the torsion rows with the stiffness), each
// row a sizing: a search on the page's own check, the series walk and the confirming checks.
void BM_SizingBatch(benchmark::State& state, yingli::Page page) {
  numeric::InitArithmeticEnvironment();
  constexpr int kSizings = 500;
  std::mt19937 random(18);
  std::uniform_int_distribution<int> load(1000, 900000);
  std::uniform_int_distribution<int> tenths(0, 9);
  std::string csv;
  for (int i = 0; i < kSizings; ++i) {
    const std::string loadText = std::to_string(load(random)) + ".5";
    const std::string ratio = "0." + std::to_string(tenths(random));
    csv += page == yingli::Page::kTorsion
               ? loadText + ",650,2," + ratio + ",," + (i % 2 != 0 ? "79,0.5" : ",") + ",R40\n"
               : loadText + ",650,2," + ratio + ",,R20\n";
  }
  Discard out;
  for (auto _ : state) {
    PipeBlocks in(csv);
    benchmark::DoNotOptimize(yingli::RunSizingBatch(page, '.', in, out));
  }
  state.SetItemsProcessed(state.iterations() * kSizings);
}

BENCHMARK_CAPTURE(BM_SizingBatch, torsion, yingli::Page::kTorsion)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SizingBatch, axial, yingli::Page::kAxial)->Unit(benchmark::kMillisecond);

// One row of a quoted cell of the given size: alone, the row has too few cells and only the
// reader and the writer see it; with four numbers after it, the check refuses it with the cell's
// text in its error, so that the row goes through reader, check and writer.
void BM_LongRow(benchmark::State& state, bool checked) {
  numeric::InitArithmeticEnvironment();
  const auto size = static_cast<std::size_t>(state.range(0));
  const std::string csv =
      "\"" + std::string(size, '8') + "x\"" + (checked ? ",35,5000,650,2\n" : "\n");
  Discard out;
  for (auto _ : state) {
    PipeBlocks in(csv);
    benchmark::DoNotOptimize(yingli::RunBatch(yingli::Page::kTorsion, '.', in, out));
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(csv.size()));
}

BENCHMARK_CAPTURE(BM_LongRow, cell, false)
    ->Arg(4 << 20)
    ->Arg(16 << 20)
    ->Arg(64 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongRow, checked, true)
    ->Arg(4 << 20)
    ->Arg(16 << 20)
    ->Arg(64 << 20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

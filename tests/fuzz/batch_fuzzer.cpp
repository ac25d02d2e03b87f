// The command line's batch on any bytes as its CSV input, read in pieces of sizes the input
// chooses, of a page's checks, or, built with FUZZ_BATCH_SIZINGS (batch_sizing_fuzzer), of its
// sizings (a sizing row runs a whole search, a hundred check rows' work: apart, the checks keep
// their speed). Properties: one output row per input row (RFC
// 4180 rows: a quoted cell may hold line ends), after the row of result names, written in the
// input's dialect (its separator, its byte order mark); a row holds either results and no error
// (every result of a check; a sizing's first, the smallest diameter, among them), or no result
// and the error's text; and its texts are those of a single run on that row's cells. The first
// byte picks the page and the decimal mark, the second the pieces' sizes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

#include "fuzz_check.h"
#include "numeric/environment.h"
#include "numeric/error_text.h"
#include "numeric/errors.h"
#include "yingli/batch.h"
#include "yingli/check_run.h"
#include "yingli/command_line_check.h"
#include "yingli/csv_reader.h"
#include "yingli/sizing_rows.h"

namespace {

#ifdef FUZZ_BATCH_SIZINGS
constexpr bool kSizings = true;
#else
constexpr bool kSizings = false;
#endif

// The rows as RFC 4180 reads them, written apart from the batch's reader as the reference: a
// row ends at LF, and a CR just before a row's end (LF or the end of the input) outside quotes
// is dropped; a quoted cell keeps what is between its quotes, a quote left open closes at the
// end of the input, and text after a closing quote belongs to the cell.
// Flat: every cell's text in one string, where each cell and each row ends in two lists. A run
// reads thousands of cells, and a table kept from run to run reads them without an allocation.
class Table {
 public:
  class Row {
   public:
    Row(const Table& table, std::size_t begin, std::size_t end)
        : table_(table), begin_(begin), end_(end) {}
    std::size_t size() const { return end_ - begin_; }
    std::string_view operator[](std::size_t i) const { return table_.Cell(begin_ + i); }

   private:
    const Table& table_;
    std::size_t begin_;
    std::size_t end_;
  };

  void Read(std::string_view text, char separator, std::size_t rowLimit = SIZE_MAX);
  std::size_t rows() const { return rowEnds_.size(); }
  Row operator[](std::size_t row) const {
    return {*this, row == 0 ? 0 : rowEnds_[row - 1], rowEnds_[row]};
  }

 private:
  std::string_view Cell(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : cellEnds_[i - 1];
    return std::string_view(text_).substr(begin, cellEnds_[i] - begin);
  }

  std::string text_;
  std::vector<std::size_t> cellEnds_;  // in text_
  std::vector<std::size_t> rowEnds_;   // in cellEnds_
};

void Table::Read(std::string_view text, char separator, std::size_t rowLimit) {
  text_.clear();
  cellEnds_.clear();
  rowEnds_.clear();
  std::size_t i = 0;
  const std::size_t n = text.size();
  const char ends[] = {separator, '\n'};
  while (i < n && rows() < rowLimit) {
    for (;;) {
      std::size_t outside = text_.size();  // where the cell's text outside quotes begins
      if (text[i] == '"') {
        ++i;
        while (i < n) {
          const std::size_t quote = std::min(text.find('"', i), n);
          text_.append(text.substr(i, quote - i));
          i = quote;
          if (i == n) break;
          if (i + 1 < n && text[i + 1] == '"') {
            text_ += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        outside = text_.size();
      }
      const std::size_t end = std::min(text.find_first_of(std::string_view(ends, 2), i), n);
      text_.append(text.substr(i, end - i));
      i = end;
      const bool rowEnds = i == n || text[i] == '\n';
      if (rowEnds && text_.size() > outside && text_.back() == '\r') text_.pop_back();
      cellEnds_.push_back(text_.size());
      if (rowEnds) break;
      ++i;  // the separator
      if (i == n) {
        cellEnds_.push_back(text_.size());
        break;
      }
    }
    rowEnds_.push_back(cellEnds_.size());
    if (i < n) ++i;  // the LF
  }
}

// The dialect as the batch's help states it: the byte order mark skipped, and ";" when the first
// row read with ";" has more than one cell.
struct Dialect {
  bool byteOrderMark;
  char separator;
  std::string_view text;  // after the mark
};

Dialect DialectOf(std::string_view text, Table& firstRow) {
  const bool mark = text.starts_with(yingli::kByteOrderMark);
  if (mark) text.remove_prefix(yingli::kByteOrderMark.size());
  firstRow.Read(text, ';', 1);
  return {mark, firstRow.rows() > 0 && firstRow[0].size() > 1 ? ';' : ',', text};
}

// The input in pieces, each copied to a block of its own in one store, 8-byte aligned as the
// address sanitizer's poisoning needs: every byte but the current block's is poisoned, so that
// a reader that keeps a view past its block, or reads past its end, is caught, in this run or a
// later one. No allocation per piece, and none per run once the store has grown: a run reads
// hundreds of pieces. The sizes run through a sequence that the choice byte seeds: its low three
// bits give the largest piece, 1 to 128 bytes.
class Pieces : public yingli::ByteSource {
 public:
  Pieces(std::string_view text, unsigned char choice)
      : text_(text), largest_(std::size_t{1} << (choice & 7)), state_(choice | 1u) {
    // Each piece rounded up to kAlign: at most kAlign - 1 more a byte.
    const std::size_t capacity = text.size() * (kAlign + 1) + kAlign;
    Store& store = TheStore();
    if (store.size < capacity) {
      ASAN_UNPOISON_MEMORY_REGION(store.bytes.get(), store.size);
      store.bytes.reset(new char[capacity]);
      store.size = capacity;
    }
    ASAN_POISON_MEMORY_REGION(store.bytes.get(), store.size);
  }
  ~Pieces() override { ASAN_POISON_MEMORY_REGION(block_.data(), block_.size()); }
  Pieces(const Pieces&) = delete;
  Pieces& operator=(const Pieces&) = delete;

  std::string_view Next() override {
    ASAN_POISON_MEMORY_REGION(block_.data(), block_.size());
    block_ = {};
    if (text_.empty()) return block_;
    state_ = state_ * 1103515245u + 12345u;
    const std::size_t size = std::min<std::size_t>(1 + (state_ >> 16) % largest_, text_.size());
    char* const block = TheStore().bytes.get() + used_;
    used_ += (size + kAlign - 1) / kAlign * kAlign;
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    std::copy_n(text_.data(), size, block);
    text_.remove_prefix(size);
    block_ = {block, size};
    return block_;
  }

 private:
  static constexpr std::size_t kAlign = 8;

  // Kept from run to run, poisoned between runs; a longer input replaces it.
  struct Store {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
  };
  static Store& TheStore() {
    static Store store;
    return store;
  }

  std::string_view text_;
  std::size_t largest_;
  std::uint32_t state_;
  std::size_t used_ = 0;
  std::string_view block_;
};

class StringSink : public yingli::ByteSink {
 public:
  bool Write(std::string_view bytes) override {
    text.append(bytes);
    return true;
  }
  std::string text;
};

// The texts of `yingli size` given the row's cells as its options (an empty cell leaves out an
// option the page's form has no text for), in the batch's columns: the results by their names
// and the error last.
void SizeAlone(const yingli::PageInfo& info, const Table::Row& cells, char mark,
               const std::vector<std::string>& names, std::vector<std::string>& texts) {
  texts.assign(names.size() + 1, std::string());
  checks::SizingInputs in = yingli::DefaultSizingInputs(info, mark);
  int sections = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const yingli::SizingOption& option = info.sizingOptions[i];
    if (cells[i].empty() && !option.defaultField) continue;
    if (option.name == "alpha" || option.name == "d") ++sections;
    yingli::SetSizingOption(in, option, cells[i]);
  }
  if (sections > 1) {
    texts.back() = "内外径之比α与固定内径d只能给出一个：另一个留空。";
    return;
  }
  try {
    for (const yingli::SizingRow& row : yingli::SizingRows(in, checks::SizeShaft(in))) {
      const auto at = std::find(names.begin(), names.end(), row.name);
      FUZZ_REQUIRE(at != names.end(), "no column " + row.name);
      texts[static_cast<std::size_t>(at - names.begin())] = row.text;
    }
  } catch (const numeric::Exception& error) {
    numeric::InitArithmeticEnvironment();
    texts.assign(names.size() + 1, std::string());
    texts.back() = numeric::ErrorBoxText(error);
  }
}

template <typename Cells>
std::string Joined(const Cells& row) {
  std::string text;
  for (std::size_t i = 0; i < row.size(); ++i) text += "[" + std::string(row[i]) + "]";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const yingli::Page page = (data[0] & 1) != 0 ? yingli::Page::kAxial : yingli::Page::kTorsion;
  const char mark = fuzzing::MarkFromByte(static_cast<unsigned char>(data[0] >> 1));
  const bool sizing = kSizings;
  numeric::InitArithmeticEnvironment();
  const std::string_view csv(reinterpret_cast<const char*>(data) + 2, size - 2);
  const yingli::PageInfo& info = yingli::InfoOf(page);
  const yingli::BatchColumns columnsOf = yingli::ColumnsOf(page, sizing);

  // Kept from run to run with their buffers, as the batch's own reader and writer keep theirs
  // from row to row: a run's allocations are then mostly the batch's.
  static StringSink out;
  static Table inputs;
  static Table outputs;
  static std::vector<std::string_view> expected;
  static std::vector<std::string> sized;
  static std::string countError;

  out.text.clear();
  Pieces in(csv, data[1]);
  const int code =
      sizing ? yingli::RunSizingBatch(page, mark, in, out) : yingli::RunBatch(page, mark, in, out);
  FUZZ_REQUIRE(code == yingli::kCheckRanExitCode, "exit code " + std::to_string(code));

  const Dialect dialect = DialectOf(csv, inputs);
  inputs.Read(dialect.text, dialect.separator);
  const std::size_t width = columnsOf.inputs.size();
  std::size_t first = 0;  // the first row of inputs, after the row of names if there is one
  if (inputs.rows() > 0 && inputs[0].size() == width) {
    bool header = true;
    for (std::size_t i = 0; i < width; ++i) header = header && inputs[0][i] == columnsOf.inputs[i];
    if (header) first = 1;
  }
  std::string_view output = out.text;
  FUZZ_REQUIRE(output.starts_with(yingli::kByteOrderMark) == dialect.byteOrderMark,
               "the byte order mark not written back as read");
  if (dialect.byteOrderMark) output.remove_prefix(yingli::kByteOrderMark.size());
  outputs.Read(output, dialect.separator);
  FUZZ_REQUIRE(!output.empty() && output.back() == '\n', "output does not end a row");
  FUZZ_REQUIRE(outputs.rows() == inputs.rows() - first + 1,
               std::to_string(inputs.rows() - first) + " input rows, " +
                   std::to_string(outputs.rows()) + " output rows (the names' included)");
  const std::size_t columns = columnsOf.results.size() + 1;
  FUZZ_REQUIRE(outputs[0].size() == columns, "names " + Joined(outputs[0]));
  for (std::size_t c = 0; c + 1 < columns; ++c) {
    FUZZ_REQUIRE(outputs[0][c] == columnsOf.results[c], "names " + Joined(outputs[0]));
  }

  yingli::CheckRun run;
  for (std::size_t r = first; r < inputs.rows(); ++r) {
    const Table::Row cells = inputs[r];
    const Table::Row result = outputs[r - first + 1];
    // Built only when a property fails: most runs check thousands of rows.
    const auto where = [&] {
      return "row " + std::to_string(r - first) + " " + Joined(cells) + " gave " + Joined(result);
    };
    FUZZ_REQUIRE(result.size() == columns, where());
    const std::string_view error = result[columns - 1];
    bool allResults = true;
    bool noResult = true;
    for (std::size_t c = 0; c + 1 < columns; ++c) {
      allResults = allResults && !result[c].empty();
      noResult = noResult && result[c].empty();
    }
    // A sizing without stiffness or a size below leaves those columns empty.
    if (sizing) allResults = !result[0].empty();
    FUZZ_REQUIRE(error.empty() ? allResults : noResult, where());

    expected.assign(columns, std::string_view());
    if (cells.size() != width) {
      countError = "expected ";
      countError += std::to_string(width);
      countError += " values, found ";
      countError += std::to_string(cells.size());
      expected.back() = countError;
    } else if (sizing) {
      SizeAlone(info, cells, mark, columnsOf.results, sized);
      expected.assign(sized.begin(), sized.end());
    } else {
      for (std::size_t i = 0; i < cells.size(); ++i) run.inputs[i] = cells[i];
      yingli::RunCheck(page, mark, run);
      if (run.failed) {
        expected.back() = run.error;
      } else {
        for (std::size_t i = 0; i < info.results.size(); ++i) expected[i] = run.results[i];
        if (info.hasVerdict) {
          FUZZ_REQUIRE(run.verdict.has_value(), where());
          expected[info.results.size()] = yingli::VerdictText(*run.verdict);
        }
      }
    }
    bool same = true;
    for (std::size_t c = 0; c < columns; ++c) same = same && result[c] == expected[c];
    FUZZ_REQUIRE(same, where() + ", a single run gives " + Joined(expected));
  }
  return 0;
}

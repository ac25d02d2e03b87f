// The command line's batch on any bytes as its CSV input, read in pieces of sizes the input
// chooses. Properties: one output row per input row (RFC 4180 rows: a quoted cell may hold line
// ends), after the row of result names, written in the input's dialect (its separator, its byte
// order mark); a row holds either every result and no error, or no result and the error's text;
// and its texts are those of a single run on that row's cells. The first byte picks the page and
// the decimal mark, the second the pieces' sizes.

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
#include "numeric/decimal_mark.h"
#include "numeric/environment.h"
#include "yingli/batch.h"
#include "yingli/check_run.h"
#include "yingli/command_line_check.h"
#include "yingli/csv_reader.h"

namespace {

using Row = std::vector<std::string>;

// The rows as RFC 4180 reads them, written apart from the batch's reader as the reference: a
// row ends at LF, and a CR just before a row's end (LF or the end of the input) outside quotes
// is dropped; a quoted cell keeps what is between its quotes, a quote left open closes at the
// end of the input, and text after a closing quote belongs to the cell.
std::vector<Row> CsvRows(std::string_view text, char separator, std::size_t rowLimit = SIZE_MAX) {
  std::vector<Row> rows;
  std::size_t i = 0;
  const std::size_t n = text.size();
  const char ends[] = {separator, '\n'};
  while (i < n && rows.size() < rowLimit) {
    Row row;
    row.reserve(8);  // most rows: one allocation
    for (;;) {
      std::string cell;
      std::size_t outside = 0;  // where the cell's text outside quotes begins
      if (text[i] == '"') {
        ++i;
        while (i < n) {
          const std::size_t quote = std::min(text.find('"', i), n);
          cell.append(text.substr(i, quote - i));
          i = quote;
          if (i == n) break;
          if (i + 1 < n && text[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        outside = cell.size();
      }
      const std::size_t end = std::min(text.find_first_of(std::string_view(ends, 2), i), n);
      cell.append(text.substr(i, end - i));
      i = end;
      const bool rowEnds = i == n || text[i] == '\n';
      if (rowEnds && cell.size() > outside && cell.back() == '\r') cell.pop_back();
      row.push_back(std::move(cell));
      if (rowEnds) break;
      ++i;  // the separator
      if (i == n) {
        row.emplace_back();
        break;
      }
    }
    rows.push_back(std::move(row));
    if (i < n) ++i;  // the LF
  }
  return rows;
}

// The dialect as the batch's help states it: the byte order mark skipped, and ";" when the first
// row read with ";" has more than one cell.
struct Dialect {
  bool byteOrderMark;
  char separator;
  std::string_view text;  // after the mark
};

Dialect DialectOf(std::string_view text) {
  const bool mark = text.starts_with(yingli::kByteOrderMark);
  if (mark) text.remove_prefix(yingli::kByteOrderMark.size());
  const std::vector<Row> rows = CsvRows(text, ';', 1);
  return {mark, !rows.empty() && rows[0].size() > 1 ? ';' : ',', text};
}

// The input in pieces, each copied to a block of its own in one store, 8-byte aligned as the
// address sanitizer's poisoning needs: every byte but the current block's is poisoned, so that
// a reader that keeps a view past its block, or reads past its end, is caught. No allocation
// per piece: a fuzzer run reads hundreds. The sizes run through a sequence that the choice byte
// seeds: its low three bits give the largest piece, 1 to 128 bytes.
class Pieces : public yingli::ByteSource {
 public:
  Pieces(std::string_view text, unsigned char choice)
      : text_(text),
        largest_(std::size_t{1} << (choice & 7)),
        state_(choice | 1u),
        capacity_(text.size() * (kAlign + 1) + kAlign),
        store_(new char[capacity_]) {
    ASAN_POISON_MEMORY_REGION(store_.get(), capacity_);
  }
  ~Pieces() override { ASAN_UNPOISON_MEMORY_REGION(store_.get(), capacity_); }
  Pieces(const Pieces&) = delete;
  Pieces& operator=(const Pieces&) = delete;

  std::string_view Next() override {
    ASAN_POISON_MEMORY_REGION(block_.data(), block_.size());
    block_ = {};
    if (text_.empty()) return block_;
    state_ = state_ * 1103515245u + 12345u;
    const std::size_t size = std::min<std::size_t>(1 + (state_ >> 16) % largest_, text_.size());
    char* const block = store_.get() + used_;
    used_ += (size + kAlign - 1) / kAlign * kAlign;
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    std::copy_n(text_.data(), size, block);
    text_.remove_prefix(size);
    block_ = {block, size};
    return block_;
  }

 private:
  static constexpr std::size_t kAlign = 8;
  std::string_view text_;
  std::size_t largest_;
  std::uint32_t state_;
  std::size_t capacity_;  // each piece rounded up to kAlign: at most kAlign - 1 more a byte
  std::unique_ptr<char[]> store_;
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

std::string Joined(const Row& row) {
  std::string text;
  for (const std::string& cell : row) text += "[" + cell + "]";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const yingli::Page page = (data[0] & 1) != 0 ? yingli::Page::kAxial : yingli::Page::kTorsion;
  numeric::SetDecimalMark(fuzzing::MarkFromByte(static_cast<unsigned char>(data[0] >> 1)));
  numeric::InitArithmeticEnvironment();
  const std::string_view csv(reinterpret_cast<const char*>(data) + 2, size - 2);
  const yingli::PageInfo& info = yingli::InfoOf(page);

  Pieces in(csv, data[1]);
  StringSink out;
  const int code = yingli::RunBatch(page, numeric::DecimalMark(), in, out);
  FUZZ_REQUIRE(code == yingli::kCheckRanExitCode, "exit code " + std::to_string(code));

  const Dialect dialect = DialectOf(csv);
  std::vector<Row> inputs = CsvRows(dialect.text, dialect.separator);
  if (!inputs.empty() && inputs[0].size() == info.inputs.size()) {
    bool header = true;
    for (std::size_t i = 0; i < info.inputs.size(); ++i)
      header = header && inputs[0][i] == info.inputs[i].option;
    if (header) inputs.erase(inputs.begin());
  }
  std::string_view output = out.text;
  FUZZ_REQUIRE(output.starts_with(yingli::kByteOrderMark) == dialect.byteOrderMark,
               "the byte order mark not written back as read");
  if (dialect.byteOrderMark) output.remove_prefix(yingli::kByteOrderMark.size());
  const std::vector<Row> outputs = CsvRows(output, dialect.separator);
  FUZZ_REQUIRE(!output.empty() && output.back() == '\n', "output does not end a row");
  FUZZ_REQUIRE(outputs.size() == inputs.size() + 1,
               std::to_string(inputs.size()) + " input rows, " + std::to_string(outputs.size()) +
                   " output rows (the names' included)");
  const std::size_t columns = info.results.size() + (info.hasVerdict ? 1 : 0) + 1;
  FUZZ_REQUIRE(outputs[0].size() == columns, "names " + Joined(outputs[0]));

  yingli::CheckRun run;
  Row expected;
  for (std::size_t r = 0; r < inputs.size(); ++r) {
    const Row& cells = inputs[r];
    const Row& result = outputs[r + 1];
    // Built only when a property fails: most runs check thousands of rows.
    const auto where = [&] {
      return "row " + std::to_string(r) + " " + Joined(cells) + " gave " + Joined(result);
    };
    FUZZ_REQUIRE(result.size() == columns, where());
    const std::string& error = result.back();
    bool allResults = true;
    bool noResult = true;
    for (std::size_t c = 0; c + 1 < columns; ++c) {
      allResults = allResults && !result[c].empty();
      noResult = noResult && result[c].empty();
    }
    FUZZ_REQUIRE(error.empty() ? allResults : noResult, where());

    expected.assign(columns, std::string());
    if (cells.size() != info.inputs.size()) {
      expected.back() = "expected " + std::to_string(info.inputs.size()) + " values, found " +
                        std::to_string(cells.size());
    } else {
      for (std::size_t i = 0; i < cells.size(); ++i) run.inputs[i] = cells[i];
      yingli::RunCheck(page, numeric::DecimalMark(), run);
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
    FUZZ_REQUIRE(result == expected, where() + ", a single run gives " + Joined(expected));
  }
  return 0;
}

// The command line's batch on any bytes as its CSV input. Properties: one output row per input
// row (RFC 4180 rows: a quoted cell may hold line ends), after the row of result names; a row
// holds either every result and no error, or no result and the error's text; and its texts are
// those of a single run on that row's cells. The first byte picks the page and the decimal mark.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "numeric/decimal_mark.h"
#include "numeric/environment.h"
#include "yingli/check_run.h"
#include "yingli/command_line_check.h"

namespace {

using Row = std::vector<std::string>;

// The rows as RFC 4180 reads them, written apart from the batch's reader as the reference: a
// row ends at LF (a CR before it is dropped, as at the end of the input), a quoted cell keeps
// what is between its quotes, a quote left open closes at the end of the input, and text after a
// closing quote belongs to the cell.
std::vector<Row> CsvRows(std::string_view text) {
  std::vector<Row> rows;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    Row row;
    for (;;) {
      std::string cell;
      bool quoted = false;
      if (text[i] == '"') {
        quoted = true;
        ++i;
        while (i < n) {
          if (text[i] == '"') {
            if (i + 1 < n && text[i + 1] == '"') {
              cell += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          cell += text[i++];
        }
        while (i < n && text[i] != ',' && text[i] != '\n') {
          if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') {
            ++i;
            continue;
          }
          cell += text[i++];
        }
      } else {
        while (i < n && text[i] != ',' && text[i] != '\n') cell += text[i++];
      }
      const bool rowEnds = i == n || text[i] == '\n';
      if (rowEnds && !quoted && !cell.empty() && cell.back() == '\r') cell.pop_back();
      row.push_back(std::move(cell));
      if (rowEnds) break;
      ++i;  // the comma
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

std::string Joined(const Row& row) {
  std::string text;
  for (const std::string& cell : row) text += "[" + cell + "]";
  return text;
}

std::string ReadAll(int fd) {
  std::string text;
  lseek(fd, 0, SEEK_SET);
  char block[65536];
  for (ssize_t got; (got = read(fd, block, sizeof block)) > 0;)
    text.append(block, static_cast<std::size_t>(got));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const yingli::Page page = (data[0] & 1) != 0 ? yingli::Page::kAxial : yingli::Page::kTorsion;
  numeric::SetDecimalMark(fuzzing::MarkFromByte(static_cast<unsigned char>(data[0] >> 1)));
  numeric::InitArithmeticEnvironment();
  const std::string_view csv(reinterpret_cast<const char*>(data) + 1, size - 1);
  const yingli::PageInfo& info = yingli::InfoOf(page);

  const int in = memfd_create("batch-in", 0);
  const int out = memfd_create("batch-out", 0);
  FUZZ_REQUIRE(in >= 0 && out >= 0, "memfd_create");
  FUZZ_REQUIRE(write(in, csv.data(), csv.size()) == static_cast<ssize_t>(csv.size()), "write");
  lseek(in, 0, SEEK_SET);
  const int code = yingli::RunBatch(page, in, out);
  const std::string output = ReadAll(out);
  close(in);
  close(out);
  FUZZ_REQUIRE(code == yingli::kCheckRanExitCode, "exit code " + std::to_string(code));

  std::vector<Row> inputs = CsvRows(csv);
  if (!inputs.empty() && inputs[0].size() == info.inputs.size()) {
    bool header = true;
    for (std::size_t i = 0; i < info.inputs.size(); ++i)
      header = header && inputs[0][i] == info.inputs[i].option;
    if (header) inputs.erase(inputs.begin());
  }
  const std::vector<Row> outputs = CsvRows(output);
  FUZZ_REQUIRE(!output.empty() && output.back() == '\n', "output does not end a row");
  FUZZ_REQUIRE(outputs.size() == inputs.size() + 1,
               std::to_string(inputs.size()) + " input rows, " + std::to_string(outputs.size()) +
                   " output rows (the names' included)");
  const std::size_t columns = info.results.size() + (info.hasVerdict ? 1 : 0) + 1;
  FUZZ_REQUIRE(outputs[0].size() == columns, "names " + Joined(outputs[0]));

  yingli::CheckRun run;
  for (std::size_t r = 0; r < inputs.size(); ++r) {
    const Row& cells = inputs[r];
    const Row& result = outputs[r + 1];
    const std::string where =
        "row " + std::to_string(r) + " " + Joined(cells) + " gave " + Joined(result);
    FUZZ_REQUIRE(result.size() == columns, where);
    const std::string& error = result.back();
    bool allResults = true;
    bool noResult = true;
    for (std::size_t c = 0; c + 1 < columns; ++c) {
      allResults = allResults && !result[c].empty();
      noResult = noResult && result[c].empty();
    }
    FUZZ_REQUIRE(error.empty() ? allResults : noResult, where);

    Row expected(columns);
    if (cells.size() != info.inputs.size()) {
      expected.back() = "expected " + std::to_string(info.inputs.size()) + " values, found " +
                        std::to_string(cells.size());
    } else {
      for (std::size_t i = 0; i < cells.size(); ++i) run.inputs[i] = cells[i];
      yingli::RunCheck(page, run);
      if (run.failed) {
        expected.back() = run.error;
      } else {
        for (std::size_t i = 0; i < info.results.size(); ++i) expected[i] = run.results[i];
        if (info.hasVerdict) {
          FUZZ_REQUIRE(run.verdict.has_value(), where);
          expected[info.results.size()] = *run.verdict == checks::Verdict::kSafe
                                              ? std::string(yingli::kSafeText)
                                              : std::string(yingli::kUnsafeText);
        }
      }
    }
    FUZZ_REQUIRE(result == expected, where + ", a single run gives " + Joined(expected));
  }
  return 0;
}

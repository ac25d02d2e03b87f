// The batch's CSV writer: a cell is quoted only when the dialect needs it, the byte order mark
// comes first when the input had one, and the bytes reach the sink whole, however often it is
// flushed.

#include "yingli/csv_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using yingli::CsvDialect;

// A refused write returns before the append, so `text` holds only bytes the sink accepted.
class StringSink : public yingli::ByteSink {
 public:
  bool Write(std::string_view bytes) override {
    if (refuse) return false;
    text.append(bytes);
    ++writes;
    return true;
  }
  std::string text;
  int writes = 0;
  bool refuse = false;
};

std::string Written(CsvDialect dialect, const std::vector<std::vector<std::string_view>>& rows,
                    std::size_t flushAt = 1 << 16) {
  // The sink is declared outside the block so that it outlives the writer. Nothing here calls
  // Flush: the bytes still held must arrive when the writer is destroyed, before `text` is
  // returned.
  StringSink sink;
  {
    yingli::CsvWriter writer(sink, dialect, flushAt);
    for (const auto& row : rows) {
      // The second argument marks the first cell of a row, the one with no separator before it.
      for (std::size_t i = 0; i < row.size(); ++i) writer.Cell(row[i], i == 0);
      writer.EndRow();
    }
  }
  return sink.text;
}

struct Case {
  CsvDialect dialect;
  std::vector<std::string_view> cells;
  std::string_view written;
  const char* why;
};

// These stay above kQuoting, which copies them: constants in one file are initialized in the order
// they are defined.
const CsvDialect kComma{',', false};
const CsvDialect kSemicolon{';', false};

const Case kQuoting[] = {
    {kComma, {"47.7702767624291", "162.5", ""}, "47.7702767624291,162.5,\n", "plain cells"},
    {kComma, {"47,7702767624291", "a;b"}, "\"47,7702767624291\",a;b\n", "\",\" quotes a comma"},
    {kSemicolon, {"47,7702767624291", "a;b"}, "47,7702767624291;\"a;b\"\n", "\";\" a semicolon"},
    {kSemicolon, {"'x\"y' is not", ""}, "\"'x\"\"y' is not\";\n", "a quote is doubled"},
    {kComma, {"a\rb", "c\nd"}, "\"a\rb\",\"c\nd\"\n", "CR and LF are quoted"},
    {{';', true},
     {"a", "b"},
     "\xEF\xBB\xBF"
     "a;b\n",
     "the mark first"},
};

TEST(CsvWriter, QuotesWhatTheDialectNeeds) {
  for (const Case& c : kQuoting) EXPECT_EQ(Written(c.dialect, {c.cells}), c.written) << c.why;
}

TEST(CsvWriter, FlushesInPiecesWithTheSameBytes) {
  // A row is written in 29 bytes, more than the limit of 16 and far below the default of 65536, so
  // the two outputs reach the sink differently.
  const std::vector<std::vector<std::string_view>> rows(100, {"1.5", "2,5", "设计参数安全"});
  EXPECT_EQ(Written(kComma, rows, 16), Written(kComma, rows));
}

TEST(CsvWriter, SinkThatFails) {
  StringSink sink;
  sink.refuse = true;
  yingli::CsvWriter writer(sink, kComma, 4);
  // Five bytes exceed the limit of 4, so the refusal must show in failed() before Flush is ever
  // called.
  writer.Cell("12345", true);
  writer.EndRow();
  EXPECT_TRUE(writer.failed());
  EXPECT_FALSE(writer.Flush());
}

}  // namespace

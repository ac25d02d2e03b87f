#pragma once
// The batch's results as CSV, in the dialect its input was read in: the same separator, the
// byte order mark when the input had one, and rows ending in LF. A cell is quoted only when it
// holds the separator, a quote, a CR or a LF: under ";" a decimal comma (47,7702767624291) goes
// unquoted, under "," it is quoted. No Qt.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "yingli/batch_io.h"
#include "yingli/csv_reader.h"

namespace yingli {

class CsvWriter {
 public:
  // Bytes go to the sink each time flushAt of them have gathered, and at the end.
  CsvWriter(ByteSink& sink, CsvDialect dialect, std::size_t flushAt = std::size_t{1} << 16);
  ~CsvWriter() { Flush(); }
  CsvWriter(const CsvWriter&) = delete;
  CsvWriter& operator=(const CsvWriter&) = delete;

  void Cell(std::string_view text, bool first);
  void EndRow();
  bool Flush();
  bool failed() const { return failed_; }

 private:
  bool IsPlain(std::string_view text) const;
  void AppendQuoted(std::string_view text);

  ByteSink& sink_;
  char separator_;
  std::size_t flushAt_;
  std::array<bool, 256> special_{};
  std::string out_;
  bool failed_ = false;
};

}  // namespace yingli

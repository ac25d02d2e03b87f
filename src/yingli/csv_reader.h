#pragma once
// The batch's CSV, read as it arrives: bytes go in block by block, in pieces of any size, and
// come out as rows of cells. Each byte is looked at once, so a row of any length takes time in
// proportion to its bytes, and only the row being read is held. No Qt.
//
// RFC 4180, as spreadsheets write it:
//   a,b\n            -> [a] [b]         cells between separators, a row ends at LF
//   a,b\r\n          -> [a] [b]         a CR just before the row's end is dropped
//   "x,""y""\n"\n    -> [x,"y"\n]       a quoted cell holds separators, doubled quotes, line ends
//   "x"y\n           -> [xy]            text after the closing quote belongs to the cell
//   "x,y             -> [x,y]           a quote left open closes at the end of the input
//   x"y\n            -> [x"y]           a quote opens a quoted cell only at the cell's start
// A UTF-8 byte order mark at the start (a spreadsheet's "CSV UTF-8") is skipped.
// The separator is taken from the first row: ";" when the first row, read with ";" between its
// cells, has more than one cell (a ";" outside double quotes), else ",". A spreadsheet under a
// decimal comma writes 82,5;35;5000;650;2, and a "," file never needs a ";" in its first row,
// whose cells are numbers or the column names.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace yingli {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What the input was written in; the results are written back in the same.
struct CsvDialect {
  char separator = ',';
  bool byteOrderMark = false;
};

class CsvReader {
 public:
  // Reads input up to the end of the next row and removes what it read from input's front.
  // True when a row ended: its cells are in cells() until the next call. False when input ran
  // out first; the row goes on with the next block.
  bool Read(std::string_view& input);

  // The end of the input. True when it ended a row (a last row without its LF).
  bool Finish();

  const std::vector<std::string_view>& cells() const { return cells_; }

  // Known once the first row has ended, or the input.
  const CsvDialect& dialect() const { return dialect_; }

 private:
  enum class State { kCellStart, kText, kQuoted, kQuoteInQuoted };

  bool Parse(std::string_view& input);
  bool SkipByteOrderMark(std::string_view& input);
  void EndCell();
  bool EndRow(bool atEnd);
  bool EndFirstRow(bool atEnd);
  bool TakeRow();
  void ClearRow();

  CsvDialect dialect_;
  char separator_ = ';';  // ";" on trial until the first row has ended
  bool firstRow_ = true;
  std::string firstRowBytes_;  // to read the first row again with ","
  std::size_t markMatched_ = 0;
  bool markDone_ = false;

  State state_ = State::kCellStart;
  bool rowStarted_ = false;
  bool rowEnded_ = false;
  bool crOutsideQuotes_ = false;  // the cell's last byte is a CR outside quotes
  std::string text_;              // the row's cells, one after the other
  std::vector<std::size_t> ends_;
  std::vector<std::string_view> cells_;
};

}  // namespace yingli

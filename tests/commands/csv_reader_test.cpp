// The batch's CSV reader on tables of input text and the rows it must give. Each input is read
// whole, split in two at every byte, and one byte at a time: a row, a quote or the byte order
// mark cut by the end of a block reads as it does in one piece.

#include "yingli/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Holds owned copies of what the reader gave, so the rows can be compared after the reader and its
// blocks are gone.
struct Read {
  Rows rows;
  yingli::CsvDialect dialect;
};

// The input in pieces: the first ends at `split` bytes (npos: whole), the rest are `piece`
// bytes long.
Read ReadInPieces(std::string_view input, std::size_t split, std::size_t piece) {
  yingli::CsvReader reader;
  Read read;
  // Copies the finished row at once, because the reader goes on to fill the next row with the
  // following Read.
  const auto take = [&] {
    read.rows.emplace_back(reader.cells().begin(), reader.cells().end());
    read.dialect = reader.dialect();
  };
  std::size_t at = 0;
  while (at < input.size()) {
    // Only the block at offset 0 takes `split`: "a,b\n" with split 1 and piece 5 comes as "a" and
    // ",b\n", since substr stops at the end of the input. Both sizes must be above zero, as an
    // empty block would leave `at` in place and the loop would not end.
    const std::size_t size = at == 0 && split != std::string_view::npos ? split : piece;
    std::string block(input.substr(at, size));  // its own bytes, gone after the call
    at += block.size();
    std::string_view left = block;
    // A block may hold several rows, so Read is called until it has taken all of `left`; true
    // means that a row has just ended.
    while (!left.empty()) {
      if (reader.Read(left)) take();
    }
  }
  // The row of "a,b", which has no line end, can come only from here. After "a,b\n" Finish must
  // give false, or a row too many would be taken.
  if (reader.Finish()) take();
  // Taken after Finish because the end of the input can be what settles the separator, and because
  // input without a row has a dialect too: the mark alone must still report byteOrderMark.
  read.dialect = reader.dialect();
  return read;
}

// Turns rows into one string that a failed comparison prints readably: {"a", ""} and {"c"} become
// {[a][]}{[c]}. No row gives an empty string and a row of one empty cell gives {[]}, so the two
// stay apart. Brackets inside a cell are not escaped, so table cells should hold none.
std::string Shown(const Rows& rows) {
  std::string text;
  for (const auto& row : rows) {
    text += "{";
    for (const std::string& cell : row) text += "[" + cell + "]";
    text += "}";
  }
  return text;
}

struct Case {
  std::string_view input;
  Rows rows;
  char separator;
  bool byteOrderMark;
  const char* why;
};

void ExpectEveryPiecing(const Case& c) {
  const auto check = [&](std::size_t split, std::size_t piece) {
    const Read read = ReadInPieces(c.input, split, piece);
    const std::string where = std::string(c.why) + ", first piece " + std::to_string(split) +
                              ", then " + std::to_string(piece);
    EXPECT_EQ(Shown(read.rows), Shown(c.rows)) << where;
    EXPECT_EQ(read.dialect.separator, c.separator) << where;
    EXPECT_EQ(read.dialect.byteOrderMark, c.byteOrderMark) << where;
  };
  // A piece of size + 1 takes the whole input in one block, and is above zero even for the empty
  // input.
  check(std::string_view::npos, c.input.size() + 1);
  check(std::string_view::npos, 1);
  // Runs from 1 to size - 1 so that neither block is empty: three splits for "a,b\n", none for an
  // input of one byte.
  for (std::size_t split = 1; split < c.input.size(); ++split) {
    check(split, c.input.size() + 1);
  }
}

// Several of these turn on a byte whose meaning depends on the next one. In "\"a\"\"" the second
// quote looks like a closing one until the third arrives, so a split between them checks that the
// reader remembers it across blocks. The same holds for a CR cut off from its LF.
const Case kRfc4180[] = {
    {"", {}, ',', false, "no input, no row"},
    {"a,b\n", {{"a", "b"}}, ',', false, "a row ends at LF"},
    {"a,b", {{"a", "b"}}, ',', false, "the last row needs no LF"},
    {"a,b\r\nc\r\n", {{"a", "b"}, {"c"}}, ',', false, "CRLF ends a row"},
    {"a\r", {{"a"}}, ',', false, "a CR at the end of the input is dropped too"},
    {"a\r\r\n", {{"a\r"}}, ',', false, "only the one CR before the LF"},
    {"a\r,b\n", {{"a\r", "b"}}, ',', false, "a CR before a separator is the cell's"},
    {"a\rb\n", {{"a\rb"}}, ',', false, "a CR alone does not end a row"},
    {"\n\n", {{""}, {""}}, ',', false, "an empty line is a row of one empty cell"},
    {"a,\n,", {{"a", ""}, {"", ""}}, ',', false, "a separator before the end makes an empty cell"},
    {"\"a,b\",c\n", {{"a,b", "c"}}, ',', false, "a quoted cell holds the separator"},
    {"\"a\"\"b\"\"\"\n", {{"a\"b\""}}, ',', false, "a doubled quote is one quote"},
    {"\"\",\"\"\"\"\n", {{"", "\""}}, ',', false, "empty quotes, and one quote alone"},
    {"\"a\nb\",c\nd\n", {{"a\nb", "c"}, {"d"}}, ',', false, "a LF in quotes is the cell's"},
    {"\"a\r\n\"\n", {{"a\r\n"}}, ',', false, "a CR in quotes is the cell's, before a LF too"},
    {"\"a\r\"\r\n", {{"a\r"}}, ',', false, "a CR before the closing quote stays"},
    {"\"a\"\r\n", {{"a"}}, ',', false, "a CR after the closing quote ends the row with the LF"},
    {"\"a\"\r", {{"a"}}, ',', false, "and with the end of the input"},
    {"\"a\"b c,d\n", {{"ab c", "d"}}, ',', false, "text after a closing quote is the cell's"},
    {"\"a\"b\"c\"\n", {{"ab\"c\""}}, ',', false, "a quote after the closing one is text"},
    {"a\"b\",c\n", {{"a\"b\"", "c"}}, ',', false, "a quote opens a cell only at its start"},
    {" \"a,b\"\n", {{" \"a", "b\""}}, ',', false, "a blank before the quote is the cell's start"},
    {"\"a,b", {{"a,b"}}, ',', false, "a quote left open closes at the end of the input"},
    {"\"a\nb,c\n", {{"a\nb,c\n"}}, ',', false, "an open quote takes every line end after it"},
    {"\"a\"\"", {{"a\""}}, ',', false, "a doubled quote at the very end, still open"},
    {"1,\"\"\"", {{"1", "\""}}, ',', false, "an escaped quote, then the end"},
};

TEST(CsvReader, Rfc4180) {
  for (const Case& c : kRfc4180) ExpectEveryPiecing(c);
}

// The mark's literal is closed before "D,d" because a hex escape takes every hex digit after it,
// and D is one. The cases of two bytes check that a mark begun but not completed is given back as
// text.
const Case kByteOrderMark[] = {
    {"\xEF\xBB\xBF"
     "D,d\n",
     {{"D", "d"}},
     ',',
     true,
     "a spreadsheet's CSV UTF-8: the mark is skipped"},
    {"\xEF\xBB\xBF", {}, ',', true, "the mark alone: no row"},
    {"\xEF\xBB\xBF\"a,b\"\n", {{"a,b"}}, ',', true, "a quote just after the mark opens a cell"},
    {"\xEF\xBB", {{"\xEF\xBB"}}, ',', false, "a mark's first bytes alone are text"},
    {"\xEF\xBB,\xBF", {{"\xEF\xBB", "\xBF"}}, ',', false, "so are they before a separator"},
    {"\xEF\xBB\xBF\xEF\xBB\xBF", {{"\xEF\xBB\xBF"}}, ',', true, "a second mark is text"},
    {"a\xEF\xBB\xBF\n", {{"a\xEF\xBB\xBF"}}, ',', false, "a mark later than the start is text"},
};

TEST(CsvReader, ByteOrderMarkAtTheStartIsSkipped) {
  for (const Case& c : kByteOrderMark) ExpectEveryPiecing(c);
}

// The first row is tried with ";" and kept if that gives more than one cell; otherwise it is read
// again with ",". So a,"b;c" splits at its ";", while ,"a is a single cell under ";" and, read
// again, opens a quote that runs on to the next line.
const Case kSeparator[] = {
    {"82,5;35;5000;650;2\n82,5;1\n",
     {{"82,5", "35", "5000", "650", "2"}, {"82,5", "1"}},
     ';',
     false,
     "a spreadsheet under a decimal comma"},
    {"D;d;T;sigma-s;n\r\n1,5\r\n",
     {{"D", "d", "T", "sigma-s", "n"}, {"1,5"}},
     ';',
     false,
     "the names' row decides; a comma is text under \";\""},
    {"\xEF\xBB\xBF"
     "82,5;35\n",
     {{"82,5", "35"}},
     ';',
     true,
     "the mark and \";\" together"},
    {"\"82,5\";\"a;b\"\n", {{"82,5", "a;b"}}, ';', false, "quoted cells under \";\""},
    {"a;b", {{"a", "b"}}, ';', false, "a first row that ends with the input"},
    {";", {{"", ""}}, ';', false, "a \";\" alone"},
    {"\"a;b\",c\n", {{"a;b", "c"}}, ',', false, "a \";\" in quotes does not count"},
    {"\"x\ny;z\"\n", {{"x\ny;z"}}, ',', false, "nor one on a later line of the quotes"},
    {"a\nb;c\n", {{"a"}, {"b;c"}}, ',', false, "only the first row decides"},
    {"a,b", {{"a", "b"}}, ',', false, "the first row read again with \",\" at the input's end"},
    {"a,\"b;c\"\n",
     {{"a,\"b", "c\""}},
     ';',
     false,
     "the first row is read with \";\": a quote after a comma opens nothing there"},
    {",\"a\nb\",c\nd\n",
     {{"", "a\nb", "c"}, {"d"}},
     ',',
     false,
     "read again with \",\", the first row's quotes go on past its first line"},
};

TEST(CsvReader, SeparatorFromTheFirstRow) {
  for (const Case& c : kSeparator) ExpectEveryPiecing(c);
}

// A row is held once, however long: a cell of a megabyte in blocks of 4 KiB.
TEST(CsvReader, LongQuotedCell) {
  const std::string cell(1 << 20, 'x');
  // The input is 1048585 bytes, so it comes in 257 blocks, and the quoted cell reaches into each
  // of them.
  const std::string input = "1,\"" + cell + "\"\n2,3\n";
  const Read read = ReadInPieces(input, std::string_view::npos, 4096);
  ASSERT_EQ(read.rows.size(), 2u);
  EXPECT_EQ(read.rows[0][1], cell);
  // The short row shows that the reader finds its place again after the long cell.
  EXPECT_EQ(Shown({read.rows[1]}), "{[2][3]}");
}

}  // namespace

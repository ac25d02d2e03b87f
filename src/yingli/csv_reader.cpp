#include "yingli/csv_reader.h"

#include <cstring>

namespace yingli {

bool CsvReader::Read(std::string_view& input) {
  if (rowEnded_) ClearRow();
  if (!markDone_ && !SkipByteOrderMark(input)) return false;
  return Parse(input);
}

bool CsvReader::Finish() {
  if (rowEnded_) ClearRow();
  if (!markDone_) {
    // The input ended inside what began as a mark: those bytes are a cell's.
    markDone_ = true;
    std::string_view taken = kByteOrderMark.substr(0, markMatched_);
    Parse(taken);
  }
  if (!rowStarted_) return false;
  return EndRow(true);
}

// The mark may come split over blocks; true once it is decided whether there was one.
bool CsvReader::SkipByteOrderMark(std::string_view& input) {
  while (markMatched_ < kByteOrderMark.size() && !input.empty() &&
         input.front() == kByteOrderMark[markMatched_]) {
    ++markMatched_;
    input.remove_prefix(1);
  }
  if (markMatched_ == kByteOrderMark.size()) {
    dialect_.byteOrderMark = true;
    markDone_ = true;
    return true;
  }
  if (input.empty()) return false;
  // Not a mark: the bytes it began with are the first cell's (none of them ends a cell or row).
  markDone_ = true;
  std::string_view taken = kByteOrderMark.substr(0, markMatched_);
  Parse(taken);
  return true;
}

// Runs of plain bytes are appended whole; a quoted run ends only at a quote, found by memchr.
bool CsvReader::Parse(std::string_view& input) {
  const char* p = input.data();
  const char* const end = p + input.size();
  bool rowEnds = false;
  while (p < end && !rowEnds) {
    switch (state_) {
      case State::kCellStart:
        if (*p == '"') {
          state_ = State::kQuoted;
          ++p;
          break;
        }
        state_ = State::kText;
        [[fallthrough]];
      case State::kText: {
        const char* const run = p;
        while (p < end && *p != separator_ && *p != '\n') ++p;
        if (p > run) {
          text_.append(run, p);
          crOutsideQuotes_ = p[-1] == '\r';
        }
        if (p < end) {
          rowEnds = *p++ == '\n';
          if (!rowEnds) EndCell();
        }
        break;
      }
      case State::kQuoted: {
        const void* quote = std::memchr(p, '"', static_cast<std::size_t>(end - p));
        const char* const stop = quote != nullptr ? static_cast<const char*>(quote) : end;
        text_.append(p, stop);
        p = stop;
        if (p < end) {
          state_ = State::kQuoteInQuoted;
          ++p;
        }
        break;
      }
      case State::kQuoteInQuoted:
        if (*p == '"') {
          text_ += '"';
          state_ = State::kQuoted;
          ++p;
        } else {
          state_ = State::kText;  // which reads this byte
        }
        break;
    }
  }
  const auto used = static_cast<std::size_t>(p - input.data());
  if (used > 0) rowStarted_ = true;
  if (firstRow_) firstRowBytes_.append(input.data(), used);
  input.remove_prefix(used);
  return rowEnds && EndRow(false);
}

void CsvReader::EndCell() {
  ends_.push_back(text_.size());
  state_ = State::kCellStart;
  crOutsideQuotes_ = false;
}

bool CsvReader::EndRow(bool atEnd) {
  if (crOutsideQuotes_) text_.pop_back();
  EndCell();
  return firstRow_ ? EndFirstRow(atEnd) : TakeRow();
}

// The first row was read with ";" between cells. One cell means no ";" outside quotes: the
// same bytes are read again with ",". Either reading opens and closes the same quotes up to the
// first separator, and no LF outside quotes comes before the end of these bytes in the ","
// reading when none did in the ";" reading, so reading them again ends at most one row, at their
// end.
bool CsvReader::EndFirstRow(bool atEnd) {
  firstRow_ = false;
  std::string bytes;
  bytes.swap(firstRowBytes_);
  if (ends_.size() > 1) {
    dialect_.separator = ';';
    return TakeRow();
  }
  separator_ = ',';
  ClearRow();
  std::string_view again = bytes;
  if (Parse(again)) return true;
  return atEnd && EndRow(true);
}

bool CsvReader::TakeRow() {
  cells_.clear();
  std::size_t start = 0;
  for (const std::size_t cellEnd : ends_) {
    cells_.emplace_back(text_.data() + start, cellEnd - start);
    start = cellEnd;
  }
  rowEnded_ = true;
  return true;
}

void CsvReader::ClearRow() {
  text_.clear();
  ends_.clear();
  cells_.clear();
  state_ = State::kCellStart;
  rowStarted_ = false;
  rowEnded_ = false;
  crOutsideQuotes_ = false;
}

}  // namespace yingli

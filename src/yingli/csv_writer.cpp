#include "yingli/csv_writer.h"

namespace yingli {

CsvWriter::CsvWriter(ByteSink& sink, CsvDialect dialect, std::size_t flushAt)
    : sink_(sink), separator_(dialect.separator), flushAt_(flushAt) {
  for (const char c : {separator_, '"', '\r', '\n'}) special_[static_cast<unsigned char>(c)] = true;
  if (dialect.byteOrderMark) out_ = kByteOrderMark;
}

void CsvWriter::Cell(std::string_view text, bool first) {
  if (!first) out_ += separator_;
  if (!IsPlain(text)) {
    AppendQuoted(text);
  } else if (text.size() < flushAt_) {
    out_.append(text);
  } else if (Flush() && !sink_.Write(text)) {
    // A cell longer than a block (an error quoting a long text) goes out as it is, uncopied.
    failed_ = true;
  }
}

// Doubles each quote; the runs between quotes are appended whole.
void CsvWriter::AppendQuoted(std::string_view text) {
  out_ += '"';
  for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
    out_.append(text.substr(0, quote + 1));
    out_ += '"';
    text.remove_prefix(quote + 1);
  }
  out_.append(text);
  out_ += '"';
}

void CsvWriter::EndRow() {
  out_ += '\n';
  if (out_.size() >= flushAt_) Flush();
}

bool CsvWriter::Flush() {
  if (!failed_ && !out_.empty()) failed_ = !sink_.Write(out_);
  out_.clear();
  return !failed_;
}

// Every result cell is checked: a table look-up per byte, stopping at the first special one.
bool CsvWriter::IsPlain(std::string_view text) const {
  for (char c : text) {
    if (special_[static_cast<unsigned char>(c)]) return false;
  }
  return true;
}

}  // namespace yingli

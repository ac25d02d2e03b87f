#include "yingli/csv_writer.h"

namespace yingli {

CsvWriter::CsvWriter(ByteSink& sink, CsvDialect dialect, std::size_t flushAt)
    : sink_(sink), separator_(dialect.separator), flushAt_(flushAt) {
  for (const char c : {separator_, '"', '\r', '\n'}) special_[static_cast<unsigned char>(c)] = true;
  if (dialect.byteOrderMark) out_ = kByteOrderMark;
}

void CsvWriter::Cell(std::string_view text, bool first) {
  if (!first) out_ += separator_;
  if (IsPlain(text)) {
    out_.append(text);
    return;
  }
  out_ += '"';
  for (char c : text) {
    if (c == '"') out_ += '"';
    out_ += c;
  }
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

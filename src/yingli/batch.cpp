#include "yingli/batch.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "yingli/command_line_check.h"
#include "yingli/csv_reader.h"
#include "yingli/csv_writer.h"

namespace yingli {

namespace {

// Checks each row and writes its results. The results' row of names waits for the first row
// read, which tells the dialect to write them in.
class Batch {
 public:
  Batch(Page page, char mark, ByteSink& out)
      : page_(page), mark_(mark), info_(InfoOf(page)), out_(out) {}

  // False once the output has failed.
  bool Row(const CsvReader& reader) {
    if (!writer_) {
      Start(reader.dialect());
      if (IsHeader(reader.cells())) return true;
    }
    Write(reader.cells());
    return !writer_->failed();
  }

  // Whether everything was written.
  bool End(const CsvDialect& dialect) {
    if (!writer_) Start(dialect);
    return writer_->Flush();
  }

 private:
  void Start(const CsvDialect& dialect) {
    writer_.emplace(out_, dialect);
    for (std::size_t i = 0; i < info_.results.size(); ++i) {
      writer_->Cell(info_.results[i].name, i == 0);
    }
    if (info_.hasVerdict) writer_->Cell("verdict", false);
    writer_->Cell("error", false);
    writer_->EndRow();
  }

  bool IsHeader(const std::vector<std::string_view>& cells) const {
    if (cells.size() != info_.inputs.size()) return false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (cells[i] != info_.inputs[i].option) return false;
    }
    return true;
  }

  void Write(const std::vector<std::string_view>& cells) {
    bool ran = cells.size() == info_.inputs.size();
    if (ran) {
      for (std::size_t i = 0; i < cells.size(); ++i) run_.inputs[i].assign(cells[i]);
      RunCheck(page_, mark_, run_);
      ran = !run_.failed;
      error_ = run_.error;
    } else {
      count_ = "expected " + std::to_string(info_.inputs.size()) + " values, found " +
               std::to_string(cells.size());
      error_ = count_;
    }
    for (std::size_t i = 0; i < info_.results.size(); ++i) {
      writer_->Cell(ran ? std::string_view(run_.results[i]) : std::string_view(), i == 0);
    }
    if (info_.hasVerdict) {
      writer_->Cell(ran && run_.verdict ? VerdictText(*run_.verdict) : std::string_view(), false);
    }
    writer_->Cell(ran ? std::string_view() : error_, false);
    writer_->EndRow();
  }

  Page page_;
  char mark_;
  const PageInfo& info_;
  ByteSink& out_;
  std::optional<CsvWriter> writer_;
  CheckRun run_;
  std::string count_;       // the error of a row with too few or too many cells
  std::string_view error_;  // the row's error: the check's (in run_) or count_
};

}  // namespace

int RunBatch(Page page, char mark, ByteSource& in, ByteSink& out) {
  CsvReader reader;
  Batch batch(page, mark, out);
  bool writing = true;
  for (std::string_view block; writing && !(block = in.Next()).empty();) {
    while (writing && !block.empty()) {
      if (reader.Read(block)) writing = batch.Row(reader);
    }
  }
  if (writing && reader.Finish()) writing = batch.Row(reader);
  const bool written = batch.End(reader.dialect()) && writing;
  return in.failed() || !written ? kOutputErrorExitCode : kCheckRanExitCode;
}

int RunBatch(Page page, char mark, int in_fd, int out_fd) {
  FdSource in(in_fd);
  FdSink out(out_fd);
  return RunBatch(page, mark, in, out);
}

}  // namespace yingli

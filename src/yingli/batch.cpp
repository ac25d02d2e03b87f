#include "yingli/batch.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "checks/shaft_sizing.h"
#include "numeric/environment.h"
#include "numeric/error_text.h"
#include "numeric/errors.h"
#include "yingli/command_line_check.h"
#include "yingli/csv_reader.h"
#include "yingli/csv_writer.h"
#include "yingli/sizing_rows.h"

namespace yingli {

namespace {

// What the batch does with a row: the names of its input columns and of its result columns (the
// error's after them), and the run of a row of as many cells as there are inputs.
class RowRun {
 public:
  virtual ~RowRun() = default;
  virtual const std::vector<std::string>& Inputs() const = 0;
  virtual const std::vector<std::string>& Results() const = 0;
  // Sets a text for each result column, an empty one where the run has none; returns the error
  // box's text, or an empty one.
  virtual std::string_view Run(const std::vector<std::string_view>& cells,
                               std::vector<std::string_view>& results) = 0;
};

// A page's check: its results, then the verdict where the page gives one.
class CheckRowRun final : public RowRun {
 public:
  CheckRowRun(const PageInfo& info, char mark)
      : info_(info), mark_(mark), columns_(ColumnsOf(info.page, false)) {}
  const std::vector<std::string>& Inputs() const override { return columns_.inputs; }
  const std::vector<std::string>& Results() const override { return columns_.results; }
  std::string_view Run(const std::vector<std::string_view>& cells,
                       std::vector<std::string_view>& results) override {
    for (std::size_t i = 0; i < cells.size(); ++i) run_.inputs[i].assign(cells[i]);
    RunCheck(info_.page, mark_, run_);
    for (std::size_t i = 0; i < info_.results.size(); ++i) results[i] = run_.results[i];
    if (info_.hasVerdict) {
      results.back() = run_.verdict ? VerdictText(*run_.verdict) : std::string_view();
    }
    return run_.error;
  }

 private:
  const PageInfo& info_;
  char mark_;
  BatchColumns columns_;
  CheckRun run_;
};

// A sizing of the page's load: a column per option, an empty cell for an option left out; a
// column per row a sizing can have, empty where this one has none.
class SizingRowRun final : public RowRun {
 public:
  SizingRowRun(const PageInfo& info, char mark)
      : info_(info), mark_(mark), columns_(ColumnsOf(info.page, true)) {}
  const std::vector<std::string>& Inputs() const override { return columns_.inputs; }
  const std::vector<std::string>& Results() const override { return columns_.results; }
  std::string_view Run(const std::vector<std::string_view>& cells,
                       std::vector<std::string_view>& results) override {
    rows_.clear();
    error_.clear();
    checks::SizingInputs in = DefaultSizingInputs(info_, mark_);
    bool section = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const SizingOption& option = info_.sizingOptions[i];
      // The page's own inputs are read as they are, an empty one too, as the page reads them.
      if (cells[i].empty() && !option.defaultField) continue;
      if (option.target == &checks::SizingInputs::section_text && std::exchange(section, true)) {
        error_ = kTwoSections;
        return error_;
      }
      SetSizingOption(in, option, cells[i]);
    }
    try {
      rows_ = yingli::SizingRows(in, checks::SizeShaft(in));
    } catch (const numeric::Exception& error) {
      numeric::InitArithmeticEnvironment();
      error_ = numeric::ErrorBoxText(error);
      return error_;
    }
    for (const yingli::SizingRow& row : rows_) {
      const auto& names = columns_.results;
      results[static_cast<std::size_t>(std::find(names.begin(), names.end(), row.name) -
                                       names.begin())] = row.text;
    }
    return {};
  }

 private:
  static constexpr std::string_view kTwoSections =
      "内外径之比α与固定内径d只能给出一个：另一个留空。";

  const PageInfo& info_;
  char mark_;
  BatchColumns columns_;
  std::vector<yingli::SizingRow> rows_;
  std::string error_;
};

// Runs each row and writes its results. The results' row of names waits for the first row read,
// which tells the dialect to write them in.
class Batch {
 public:
  Batch(RowRun& rows, ByteSink& out) : rows_(rows), out_(out), results_(rows.Results().size()) {}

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
    bool first = true;
    for (const std::string& name : rows_.Results())
      writer_->Cell(name, std::exchange(first, false));
    writer_->Cell("error", false);
    writer_->EndRow();
  }

  bool IsHeader(const std::vector<std::string_view>& cells) const {
    return std::equal(cells.begin(), cells.end(), rows_.Inputs().begin(), rows_.Inputs().end());
  }

  void Write(const std::vector<std::string_view>& cells) {
    std::fill(results_.begin(), results_.end(), std::string_view());
    std::string_view error;
    if (cells.size() == rows_.Inputs().size()) {
      error = rows_.Run(cells, results_);
    } else {
      count_ = "expected " + std::to_string(rows_.Inputs().size()) + " values, found " +
               std::to_string(cells.size());
      error = count_;
    }
    // A row that ends in an error shows the error alone.
    for (std::size_t i = 0; i < results_.size(); ++i) {
      writer_->Cell(error.empty() ? results_[i] : std::string_view(), i == 0);
    }
    writer_->Cell(error, false);
    writer_->EndRow();
  }

  RowRun& rows_;
  ByteSink& out_;
  std::optional<CsvWriter> writer_;
  std::vector<std::string_view> results_;
  std::string count_;  // the error of a row with too few or too many cells
};

int RunRows(RowRun& rows, ByteSource& in, ByteSink& out) {
  CsvReader reader;
  Batch batch(rows, out);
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

}  // namespace

BatchColumns ColumnsOf(Page page, bool sizing) {
  const PageInfo& info = InfoOf(page);
  BatchColumns columns;
  if (sizing) {
    for (const SizingOption& option : info.sizingOptions) columns.inputs.emplace_back(option.name);
    columns.results = SizingColumns(info);
    return columns;
  }
  for (const InputInfo& input : info.inputs) columns.inputs.emplace_back(input.option);
  for (const ResultInfo& result : info.results) columns.results.emplace_back(result.name);
  if (info.hasVerdict) columns.results.emplace_back("verdict");
  return columns;
}

int RunBatch(Page page, char mark, ByteSource& in, ByteSink& out) {
  CheckRowRun rows(InfoOf(page), mark);
  return RunRows(rows, in, out);
}

int RunSizingBatch(Page page, char mark, ByteSource& in, ByteSink& out) {
  SizingRowRun rows(InfoOf(page), mark);
  return RunRows(rows, in, out);
}

int RunBatch(Page page, bool sizing, char mark, int in_fd, int out_fd) {
  FdSource in(in_fd);
  FdSink out(out_fd);
  return sizing ? RunSizingBatch(page, mark, in, out) : RunBatch(page, mark, in, out);
}

}  // namespace yingli

#pragma once
// The checks from the command line, without a display: one run with its inputs named as options
// (yingli torsion --D 82 --T 5000), or a batch of CSV rows (yingli batch torsion < rows.csv).
// The texts printed are the window's. No Qt: the report, which needs Qt, comes in as a function.

#include <optional>
#include <string>

#include "checks/shaft_sizing.h"
#include "yingli/check_run.h"

namespace yingli {

// Exit codes of the commands.
inline constexpr int kCheckRanExitCode = 0;  // safe or not: the verdict is in the output
inline constexpr int kNumberErrorExitCode = 1;
inline constexpr int kUsageErrorExitCode = 2;
inline constexpr int kOutputErrorExitCode = 3;  // the report or stdout could not be written

// Writes the PDF report of a run that succeeded; returns an empty string, or why it could not.
using ReportWriter = std::string (*)(const CheckRun& run, const std::string& path);

// The same for a sizing's report.
using SizingReportWriter = std::string (*)(const checks::SizingInputs& inputs,
                                           const checks::SizingResult& result,
                                           const std::string& path);

// When argv[1] names a command (torsion, axial, batch, size), runs it and returns the exit code;
// else returns nothing and the program goes on to its window. stdout and stderr take the output.
// Every number text, read and written, is in the decimal mark `mark`. Without a sizing report
// writer, `size --report` is refused as a usage error.
std::optional<int> RunCommand(int argc, char** argv, char mark, ReportWriter writeReport,
                              SizingReportWriter writeSizingReport = nullptr);

// The lines of --help about the commands; %p stands for the program as it was started.
std::string CommandsHelp();

}  // namespace yingli

/*
 * Runs the `size` command: it turns the arguments into SizingInputs, has checks::SizeShaft
 * calculate them, and prints the rows of SizingRows as lines or as one JSON object. The options
 * come from the page's sizingOptions table, which parsing and both help texts read alike. Usage
 * errors return before anything is calculated, and the report is written last, from the same
 * inputs and result as the printed rows.
 */
#include "yingli/size_command.h"

#include <cstdio>
#include <optional>
#include <span>
#include <utility>

#include "checks/shaft_sizing.h"
#include "checks/size_series.h"
#include "numeric/environment.h"
#include "numeric/error_text.h"
#include "yingli/check_run.h"
#include "yingli/command_line_check.h"
#include "yingli/sizing_rows.h"

namespace yingli {

namespace {

using checks::SizingInputs;

// Writes by length, as a string_view need not end in a null character, and a '%' in the text stays
// plain text.
void Print(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

std::string Help(std::string_view program, const PageInfo& info) {
  std::string text = "Usage: " + std::string(program) + " size " + std::string(info.command) +
                     " [--OPTION TEXT]... [--json] [--report FILE.pdf]\n\n"
                     "Finds the smallest outer diameter D whose texts pass the page's own check\n"
                     "(the text one unit lower in its 15th digit fails), and recommends the next\n"
                     "size of a series that passes, the size below it failing.\n\nOptions:\n";
  for (const SizingOption& option : info.sizingOptions) {
    std::string line = "  --" + std::string(option.name) + " TEXT";
    // Pads to 22 characters so that the captions line up. The dashes and TEXT take 9 of them, so a
    // name of 12 still leaves a space, while one over 13 would have its TEXT cut.
    line.resize(22, ' ');
    text += line + SizingOptionCaption(info, option);
    if (option.defaultField) {
      text += " (the form's text: " + std::string(DefaultText(*option.defaultField)) + ")";
    }
    text += "\n";
  }
  text +=
      "  --json              prints one JSON object instead of name=value lines\n"
      "  --report FILE       writes the sizing's report (截面设计计算书) as a PDF file too\n\n"
      "Exit codes: 0 sized, 1 a number error or what cannot be sized (the error box's text on\n"
      "stderr), 2 a usage error, 3 the output could not be written.\n";
  return text;
}

// Returns the exit code, so that a caller can report and leave in one statement.
int UsageError(std::string_view program, std::string_view load, const std::string& what) {
  Print(stderr, std::string(program) + ": " + what + "; '" + std::string(program) + " size " +
                    std::string(load) + " --help' lists the options.\n");
  return kUsageErrorExitCode;
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::string SizeCommandsHelp() {
  std::string text;
  for (const PageInfo& info : Pages()) {
    const std::string start = "  yingli size " + std::string(info.command);
    std::string line = start;
    // Breaks only between whole options: with 80 characters on the line, a part of 10 still fits,
    // and one of 11 starts a new line indented to below the first option.
    const auto add = [&](const std::string& part) {
      if (line.size() + part.size() > 90) {
        text += line + "\n";
        line = std::string(start.size(), ' ');
      }
      line += part;
    };
    for (const SizingOption& option : info.sizingOptions) {
      add(" [--" + std::string(option.name) + " TEXT]");
    }
    add(" [--json]");
    add(" [--report FILE.pdf]");
    text += line + "\n";
  }
  return text +
         "      the smallest shaft that passes the page's check, and the series size to use\n";
}

int RunSizeCommand(std::string_view program, const std::vector<std::string_view>& all, char mark,
                   SizingReportWriter writeReport) {
  const PageInfo* page = all.empty() ? nullptr : PageCommanded(all[0]);
  // Without a known load there is no option table to parse with, so only the general help or a
  // usage error is possible here.
  if (!page) {
    if (!all.empty() && (all[0] == "--help" || all[0] == "-h")) {
      Print(stdout, "Usage: " + std::string(program) + " size " + PageCommands() +
                        " [--OPTION TEXT]...\n" + SizeCommandsHelp());
      return kCheckRanExitCode;
    }
    return UsageError(program, Pages()[0].command, "size needs a load, " + PageCommands(" or "));
  }
  const PageInfo& info = *page;
  const std::string_view load = info.command;
  const std::vector<std::string_view> args(all.begin() + 1, all.end());
  // Help is looked for before any parsing, so it wins wherever it stands, even after a wrong
  // option.
  for (const std::string_view arg : args) {
    if (arg == "--help" || arg == "-h") {
      Print(stdout, Help(program, info));
      return kCheckRanExitCode;
    }
  }

  // Starts from the defaults, so an option not given keeps its default text.
  SizingInputs in = DefaultSizingInputs(info, mark);
  std::vector<std::string_view> given;
  bool json = false;
  std::optional<std::string> report;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--json") {
      json = true;
      continue;
    }
    // Takes `--report FILE` and `--report=FILE`; a longer name such as `--reports` goes on to the
    // option table and is looked up there. A missing or empty file name and a second --report are
    // all refused.
    if (arg == "--report" || arg.starts_with("--report=")) {
      std::string_view file = arg.substr(std::string_view("--report").size());
      if (file.starts_with('=')) {
        file.remove_prefix(1);
      } else if (i + 1 < args.size()) {
        file = args[++i];
      }
      if (file.empty() || report) {
        return UsageError(program, load, "--report needs one file name");
      }
      if (!writeReport) return UsageError(program, load, "this build writes no report");
      report = std::string(file);
      continue;
    }
    if (!arg.starts_with("--")) {
      return UsageError(program, load, "unexpected argument '" + std::string(arg) + "'");
    }
    std::string_view name = arg.substr(2);
    // Stays unset for `--d 40`, which then takes the next argument, but holds an empty text for
    // `--d=`, which takes none. Only the first '=' divides, so `--d=a=b` has the value `a=b`.
    std::optional<std::string_view> value;
    if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const SizingOption* option = nullptr;
    for (const SizingOption& candidate : info.sizingOptions) {
      if (candidate.name == name) option = &candidate;
    }
    if (!option) return UsageError(program, load, "unknown option --" + std::string(name));
    for (const std::string_view earlier : given) {
      if (earlier == name) {
        return UsageError(program, load, "option --" + std::string(name) + " given twice");
      }
      // Either order is refused, as the two describe the section in different ways and the later
      // would otherwise be mixed with the earlier.
      if ((earlier == "alpha" && name == "d") || (earlier == "d" && name == "alpha")) {
        return UsageError(program, load, "--alpha and --d are two kinds of section; give one");
      }
    }
    if (!value) {
      if (i + 1 >= args.size()) {
        return UsageError(program, load, "option --" + std::string(name) + " needs a text");
      }
      // Taken as it stands even when it begins with a dash, so a negative number such as `--d -5`
      // reaches the inputs as text.
      value = args[++i];
    }
    SetSizingOption(in, *option, *value);
    given.push_back(name);
  }
  // Checked once after the loop, whether the name came from an option or from the defaults, so
  // that an unknown one is a usage error and not a number error.
  if (!checks::SizeSeriesNamed(in.series)) {
    return UsageError(program, load,
                      "no series '" + in.series + "'; the series are R40, R20, 1mm and 0.5mm");
  }

  checks::SizingResult result;
  // Inputs that cannot be sized end here with the error box's text on stderr, leaving stdout empty
  // and no report written.
  try {
    result = checks::SizeShaft(in);
  } catch (const numeric::Exception& error) {
    numeric::InitArithmeticEnvironment();
    Print(stderr, numeric::ErrorBoxText(error) + "\n");
    return kNumberErrorExitCode;
  }
  std::string out;
  const std::vector<SizingRow> rows = SizingRows(in, result);
  if (json) {
    out = "{\"size\":" + JsonString(load);
    for (const SizingRow& row : rows)
      out += "," + JsonString(row.name) + ":" + JsonString(row.text);
    out += "}\n";
  } else {
    for (const SizingRow& row : rows) out += row.name + "=" + row.text + "\n";
  }
  Print(stdout, out);
  // Output is buffered, so a full disk or closed pipe may show only at the flush; ferror also
  // catches a write that failed earlier.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) return kOutputErrorExitCode;
  // The rows are already out by now, so a report that fails changes the exit code but not the
  // printed result.
  if (report) {
    const std::string problem = writeReport(in, result, *report);
    if (!problem.empty()) {
      Print(stderr, std::string(program) + ": " + problem + "\n");
      return kOutputErrorExitCode;
    }
  }
  return kCheckRanExitCode;
}

}  // namespace yingli

/*
 * Turns the command line into a single check, a sizing or a CSV batch, and returns the exit code.
 * RunCommand chooses by the first argument and gives no value when it is not a command, which
 * leaves the decision to the caller. RunOne parses all options before it runs anything, fills the
 * omitted inputs with the form's texts, runs the check, prints the results and last writes the
 * report. Results and help go to stdout and errors to stderr, so redirected results are not mixed
 * with messages. The help texts are built from the page tables and ColumnsOf, and so follow a
 * change there.
 */
#include "yingli/command_line_check.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "yingli/batch.h"
#include "yingli/size_command.h"

namespace yingli {

namespace {

constexpr std::string_view kJsonOption = "--json";
constexpr std::string_view kReportOption = "--report";
constexpr std::string_view kHelpOption = "--help";

// Writes by length, since a string view need not end in a null. A failed write is not returned;
// the stream's error flag keeps it, and RunOne reads the flag at the end.
void Print(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// The search resumes after the inserted text, so a replacement that itself contains the searched
// text is not expanded again and the loop ends.
std::string Replace(std::string text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

std::string PageHelp(const PageInfo& info, std::string_view program) {
  std::string text = "Usage: " + std::string(program) + " " + std::string(info.command);
  for (const InputInfo& input : info.inputs) {
    text += " [--" + std::string(input.option) + " TEXT]";
  }
  text += " [--json] [--report FILE.pdf]\n\n";
  text += "Runs " + std::string(info.what) + " (" + std::string(CaptionOf(info.button)) +
          ") without a window.\n";
  text +=
      "Each input is a field's text, as typed into the window (the desktop's decimal mark);\n"
      "an omitted one keeps the form's text.\n\nOptions:\n";
  for (const InputInfo& input : info.inputs) {
    std::string line = "  --" + std::string(input.option) + " TEXT";
    // Pads the option to a column of 20 characters: "  --sigma-s TEXT" is 16 long and gets four
    // spaces. resize also cuts, so a name longer than 11 characters would lose its end.
    line.resize(20, ' ');
    line += std::string(input.caption);
    if (!input.unit.empty()) line += ", " + std::string(input.unit);
    line += " (the form's text: " + std::string(DefaultText(input.field)) + ")\n";
    text += line;
  }
  text +=
      "  --json            prints one JSON object instead of name=value lines\n"
      "  --report FILE     writes the report (计算书) as a PDF file too\n"
      "  --help            prints this\n\nPrints one name=value line per result:";
  for (const ResultInfo& result : info.results) text += " " + std::string(result.name);
  if (info.hasVerdict) text += " verdict";
  text +=
      "\n\nExit codes: 0 the check ran (an unsafe verdict included), 1 the check ended in an\n"
      "error (the error box's text on stderr), 2 a usage error, 3 the report could not be\n"
      "written.\n";
  return text;
}

// A line per kind of batch row of its input columns, or of its result columns, each line of
// names folded to fit the help:
//   "  torsion:       D,d,T,sigma-s,n"    "  torsion:       tau_max,tau_allow,verdict,error"
std::string BatchColumnsHelp(bool results) {
  std::vector<std::pair<std::string, std::vector<std::string>>> kinds;
  // All pages' checks come first, then all their sizings, which get the prefix "size " as on the
  // command line.
  for (const bool sizing : {false, true}) {
    for (const PageInfo& info : Pages()) {
      BatchColumns columns = ColumnsOf(info.page, sizing);
      // ColumnsOf leaves the error column out because the batch writes it itself, after the
      // results, so the help has to add it too.
      if (results) columns.results.emplace_back("error");
      kinds.emplace_back((sizing ? "size " : "") + std::string(info.command),
                         results ? columns.results : columns.inputs);
    }
  }
  // The longest name sets the column: "size torsion" has 12 characters, so each line's names start
  // after 16, which covers two spaces, the name, a colon and at least one space.
  std::size_t width = 0;
  for (const auto& kind : kinds) width = std::max(width, kind.first.size());
  std::string text;
  for (const auto& [name, columns] : kinds) {
    std::string line = "  " + name + ":";
    line.resize(width + 4, ' ');
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // The comma belongs to the cell before it, so a folded line ends in a comma and the next
      // starts with a name.
      const std::string cell = columns[i] + (i + 1 < columns.size() ? "," : "");
      // The line is broken before the cell that would take it past 88 characters, and the
      // continuation is indented to the names' column.
      if (line.size() + cell.size() > 88) {
        text += line + "\n";
        line = std::string(width + 4, ' ');
      }
      line += cell;
    }
    text += line + "\n";
  }
  return text;
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    // Where char is signed, the bytes of UTF-8 text are negative and would pass the test for
    // control characters below; as unsigned values they are 0x80 or more and are copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

// Expects a run that did not fail. In both forms the values are the texts as displayed, and in
// JSON they are strings, not numbers, because they may have a decimal comma, which a JSON number
// does not allow.
std::string Output(const CheckRun& run, bool json) {
  const PageInfo& info = InfoOf(run.page);
  std::string out;
  if (!json) {
    for (std::size_t i = 0; i < info.results.size(); ++i) {
      out += std::string(info.results[i].name) + "=" + run.results[i] + "\n";
    }
    if (run.verdict) out += "verdict=" + std::string(VerdictText(*run.verdict)) + "\n";
    return out;
  }
  out += "{\"page\":";
  AppendJsonString(out, info.command);
  out += ",\"inputs\":{";
  for (std::size_t i = 0; i < info.inputs.size(); ++i) {
    if (i) out += ',';
    AppendJsonString(out, info.inputs[i].option);
    out += ':';
    AppendJsonString(out, run.inputs[i]);
  }
  out += "},\"results\":{";
  for (std::size_t i = 0; i < info.results.size(); ++i) {
    if (i) out += ',';
    AppendJsonString(out, info.results[i].name);
    out += ':';
    AppendJsonString(out, run.results[i]);
  }
  out += '}';
  // Without a verdict, as on the axial page, both keys are left out rather than set to null.
  // "safe" gives the same answer as the verdict's text, as a boolean.
  if (run.verdict) {
    out += ",\"verdict\":";
    AppendJsonString(out, VerdictText(*run.verdict));
    out += ",\"safe\":";
    out += *run.verdict == checks::Verdict::kSafe ? "true" : "false";
  }
  out += "}\n";
  return out;
}

// Returns the exit code so that a caller can report and leave in one statement.
int UsageError(std::string_view program, std::string_view command, const std::string& what) {
  Print(stderr, std::string(program) + ": " + what + "; '" + std::string(program) + " " +
                    std::string(command) + " --help' lists the options.\n");
  return kUsageErrorExitCode;
}

int RunOne(const PageInfo& info, char mark, std::string_view program,
           const std::vector<std::string_view>& args, ReportWriter writeReport) {
  CheckRun run;
  // Records which inputs were given. An empty text cannot stand for "omitted", because --D= is a
  // valid way to pass an empty field.
  std::array<bool, 5> given{};
  bool json = false;
  std::optional<std::string> report;
  // Help is looked for in a pass of its own, so it wins over a mistake earlier in the line and
  // nothing is run. It is found even where an option's text would stand.
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == kHelpOption || arg == "-h") {
      Print(stdout, PageHelp(info, program));
      return kCheckRanExitCode;
    }
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // Only the exact word counts: --json=x falls through and ends as an unknown option.
    if (arg == kJsonOption) {
      json = true;
      continue;
    }
    // A word with a single dash, such as -5, is accepted only as the text of the option before it.
    if (!arg.starts_with("--")) {
      return UsageError(program, info.command, "unexpected argument '" + std::string(arg) + "'");
    }
    std::string_view name = arg;
    std::optional<std::string_view> value;
    // Splits at the first '=', so a later one stays in the text: --report=a=b.pdf names the file
    // a=b.pdf.
    if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    // Call it only once the option is known to take a text: without an '=' it advances i, so that
    // the main loop skips the word it used. That word is taken as it is, even if it starts with a
    // dash, which lets --T -5000 through.
    const auto takeValue = [&]() -> std::optional<std::string_view> {
      if (value) return value;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    if (name == kReportOption) {
      const auto file = takeValue();
      if (!file || file->empty()) {
        return UsageError(program, info.command, "--report needs a file name");
      }
      // A second --report replaces the first, while an input given twice is an error.
      report = std::string(*file);
      continue;
    }
    bool known = false;
    for (std::size_t k = 0; k < info.inputs.size(); ++k) {
      // name has at least two characters, since arg starts with "--" and an '=' can come no
      // earlier than the third.
      if (name.substr(2) != info.inputs[k].option) continue;
      known = true;
      if (given[k]) {
        return UsageError(program, info.command, "option " + std::string(name) + " given twice");
      }
      const auto text = takeValue();
      if (!text) {
        return UsageError(program, info.command, "option " + std::string(name) + " needs a text");
      }
      run.inputs[k] = std::string(*text);
      given[k] = true;
    }
    if (!known) {
      return UsageError(program, info.command, "unknown option " + std::string(name));
    }
  }
  for (std::size_t k = 0; k < info.inputs.size(); ++k) {
    // The same texts the window opens with, so a command without options runs the check on the
    // form's defaults.
    if (!given[k]) run.inputs[k] = std::string(DefaultText(info.inputs[k].field));
  }
  RunCheck(info.page, mark, run);
  // After an error neither the partial results nor a report are written, only the error box's
  // text.
  if (run.failed) {
    Print(stderr, run.error + "\n");
    return kNumberErrorExitCode;
  }
  Print(stdout, Output(run, json));
  // Brings the results out before the report is attempted, and makes a failed write, such as one
  // to a full disk, show in the stream's error flag that is tested at the end.
  std::fflush(stdout);
  if (report) {
    // An empty text means that the report was written; anything else is the message to print. The
    // results are already on stdout by then, so exit code 3 can come with complete results.
    const std::string problem = writeReport(run, *report);
    if (!problem.empty()) {
      Print(stderr, std::string(program) + ": " + problem + "\n");
      return kOutputErrorExitCode;
    }
  }
  return std::ferror(stdout) ? kOutputErrorExitCode : kCheckRanExitCode;
}

}  // namespace

// "%p" stays in the returned text as it is; nothing here puts the program's name in its place.
std::string CommandsHelp() {
  std::string text = "Commands (no display needed; '%p COMMAND --help' for each):\n";
  for (const PageInfo& info : Pages()) {
    const std::string start = "  yingli " + std::string(info.command);
    text += start;
    for (const InputInfo& input : info.inputs)
      text += " [--" + std::string(input.option) + " TEXT]";
    // The indent is one more than the command's length, which puts the second line of options
    // under the first '['.
    text += "\n" + std::string(start.size() + 1, ' ') + "[--json] [--report FILE.pdf]\n      " +
            std::string(info.what) + "; prints";
    // Picks the separators so that " and " comes once, before the last name: "tau_max=, tau_allow=
    // and verdict=" where a verdict follows, "sigma=, F_allow= and F_allow_kgf=" where none does.
    for (std::size_t i = 0; i < info.results.size(); ++i) {
      text += (i == 0                                             ? " "
               : i + 1 == info.results.size() && !info.hasVerdict ? " and "
                                                                  : ", ") +
              std::string(info.results[i].name) + "=";
    }
    text += info.hasVerdict ? " and verdict=\n" : "\n";
  }
  text += "  yingli batch [size] " + PageCommands() +
          " < inputs.csv > results.csv\n"
          "      one check, or with size one sizing, per CSV row, one CSV row of results each\n" +
          SizeCommandsHelp() +
          "Exit codes: 0 the check ran (an unsafe verdict included), 1 the check ended in an\n"
          "error, 2 a usage error, 3 the report or the output could not be written.";
  return text;
}

std::optional<int> RunCommand(int argc, char** argv, char mark, ReportWriter writeReport,
                              SizingReportWriter writeSizingReport) {
  // Has to come before the arguments are collected: with fewer than two of them argv + 2 would lie
  // past argv + argc.
  if (argc < 2) return std::nullopt;
  const std::string_view program = argv[0];
  const std::string_view command = argv[1];
  std::vector<std::string_view> args(argv + 2, argv + argc);
  // The page names are tried before size and batch, so a page called either of these would hide
  // that command.
  if (const PageInfo* info = PageCommanded(command)) {
    return RunOne(*info, mark, program, args, writeReport);
  }
  if (command == "size") return RunSizeCommand(program, args, mark, writeSizingReport);
  if (command != "batch") return std::nullopt;
  // Unlike a page's command, batch looks for help only in its first argument.
  if (!args.empty() && (args[0] == kHelpOption || args[0] == "-h")) {
    // The text is put together first and "%p" replaced last, so that both places that name the
    // program are filled in one go.
    std::string help = Replace(
        "Usage: %p batch [size] " + PageCommands() +
            " < inputs.csv > results.csv\n\n"
            "Reads CSV rows (RFC 4180) of the page's five inputs, or with size of the options of\n"
            "'%p size', in this order:\n" +
            BatchColumnsHelp(false) +
            "A first row of these names is skipped. A sizing's empty cell leaves its option out\n"
            "(alpha or d, G and theta-allow, series); the others are read as they are. The cells\n"
            "are separated by \";\" when the first row has a \";\" outside double quotes, as a\n"
            "spreadsheet under a decimal comma writes them (82,5;35;5000;650;2), and by \",\"\n"
            "otherwise; there a text with a comma, such as 82,5, is in double quotes. A UTF-8\n"
            "byte order mark at the start is skipped.\n"
            "Writes a row of the result names, then one row per input row, the texts the window\n"
            "shows, with the input's separator (and its byte order mark, if it had one):\n" +
            BatchColumnsHelp(true) +
            "A row whose check or sizing ends in an error has its error box's text in the error\n"
            "column and no results; the rows after it go on.\n\n"
            "Exit codes: 0 every row was read, 2 a usage error, 3 the input or output failed.\n",
        "%p", program);
    Print(stdout, help);
    return kCheckRanExitCode;
  }
  const bool sizing = !args.empty() && args[0] == "size";
  const std::size_t pageArg = sizing ? 1 : 0;
  // The page must be the last argument as well as the first after an optional size: "batch
  // torsion" and "batch size torsion" pass, "batch torsion x" does not.
  const PageInfo* info = args.size() == pageArg + 1 ? PageCommanded(args[pageArg]) : nullptr;
  if (!info) {
    // With no argument in the page's place the message asks for one; otherwise it quotes the last
    // argument, which then exists: 'x' for "batch torsion x".
    const std::string pages = PageCommands(" or ");
    return UsageError(program, "batch",
                      args.size() == pageArg ? "batch needs a page, " + pages
                                             : "batch takes one page, " + pages + ", not '" +
                                                   std::string(args.back()) + "'");
  }
  return RunBatch(info->page, sizing, mark, STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace yingli

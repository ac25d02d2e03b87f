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

using checks::Field;
using checks::Load;
using checks::Section;
using checks::SizingInputs;

// An option of the command: where its text goes and the text it has when omitted (a page's
// field's text, so that the same inputs size the shaft the page checks).
struct SizeOption {
  std::string_view name;
  std::string_view caption;
  std::string SizingInputs::*target;
  std::optional<Field> default_field;
};

constexpr SizeOption kTorsionOptions[] = {
    {"T", "所受扭矩, N·m", &SizingInputs::load_text, Field::Edit3},
    {"sigma-s", "材料屈服强度, MPa", &SizingInputs::yield_text, Field::Edit5},
    {"n", "安全系数", &SizingInputs::factor_text, Field::Edit6},
    {"alpha", "内外径之比 d/D (default 0, a solid shaft)", &SizingInputs::section_text, {}},
    {"d", "固定内径, mm (instead of --alpha)", &SizingInputs::section_text, {}},
    {"G",
     "切变模量, GPa (with --theta-allow: the stiffness is checked)",
     &SizingInputs::shear_modulus_text,
     {}},
    {"theta-allow", "许用扭转角, °/m", &SizingInputs::twist_allow_text, {}},
    {"series", "尺寸系列: R40 (default), R20, 1mm, 0.5mm", &SizingInputs::series, {}},
};

constexpr SizeOption kAxialOptions[] = {
    {"F", "所受拉压力, N", &SizingInputs::load_text, Field::Edit12},
    {"sigma-s", "材料屈服强度, MPa", &SizingInputs::yield_text, Field::Edit8},
    {"n", "安全系数", &SizingInputs::factor_text, Field::Edit9},
    {"alpha", "内外径之比 d/D (default 0, a solid shaft)", &SizingInputs::section_text, {}},
    {"d", "固定内径, mm (instead of --alpha)", &SizingInputs::section_text, {}},
    {"series", "尺寸系列: R40 (default), R20, 1mm, 0.5mm", &SizingInputs::series, {}},
};

void Print(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

std::string Help(std::string_view program, std::string_view load,
                 std::span<const SizeOption> options) {
  std::string text = "Usage: " + std::string(program) + " size " + std::string(load) +
                     " [--OPTION TEXT]... [--json] [--report FILE.pdf]\n\n"
                     "Finds the smallest outer diameter D whose texts pass the page's own check\n"
                     "(the text one unit lower in its 15th digit fails), and recommends the next\n"
                     "size of a series that passes, the size below it failing.\n\nOptions:\n";
  for (const SizeOption& option : options) {
    std::string line = "  --" + std::string(option.name) + " TEXT";
    line.resize(22, ' ');
    text += line + std::string(option.caption);
    if (option.default_field) {
      text += " (the form's text: " + std::string(DefaultText(*option.default_field)) + ")";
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
  return "  yingli size torsion [--T TEXT] [--sigma-s TEXT] [--n TEXT] [--alpha TEXT|--d TEXT]\n"
         "             [--G TEXT --theta-allow TEXT] [--series R40|R20|1mm|0.5mm]\n"
         "             [--json] [--report FILE.pdf]\n"
         "  yingli size axial [--F TEXT] [--sigma-s TEXT] [--n TEXT] [--alpha TEXT|--d TEXT]\n"
         "             [--series R40|R20|1mm|0.5mm] [--json] [--report FILE.pdf]\n"
         "      the smallest shaft that passes the page's check, and the series size to use\n";
}

int RunSizeCommand(std::string_view program, const std::vector<std::string_view>& all, char mark,
                   SizingReportWriter writeReport) {
  if (all.empty() || (all[0] != "torsion" && all[0] != "axial")) {
    if (!all.empty() && (all[0] == "--help" || all[0] == "-h")) {
      Print(stdout, "Usage: " + std::string(program) + " size torsion|axial [--OPTION TEXT]...\n" +
                        SizeCommandsHelp());
      return kCheckRanExitCode;
    }
    return UsageError(program, "torsion", "size needs a load, torsion or axial");
  }
  const std::string_view load = all[0];
  const bool torsion = load == "torsion";
  const std::span<const SizeOption> options =
      torsion ? std::span<const SizeOption>(kTorsionOptions) : kAxialOptions;
  const std::vector<std::string_view> args(all.begin() + 1, all.end());
  for (const std::string_view arg : args) {
    if (arg == "--help" || arg == "-h") {
      Print(stdout, Help(program, load, options));
      return kCheckRanExitCode;
    }
  }

  SizingInputs in;
  in.mark = mark;
  in.load = torsion ? Load::kTorque : Load::kForce;
  in.section_text = "0";
  for (const SizeOption& option : options) {
    if (option.default_field) in.*option.target = std::string(DefaultText(*option.default_field));
  }
  std::vector<std::string_view> given;
  bool json = false;
  std::optional<std::string> report;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--json") {
      json = true;
      continue;
    }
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
    std::optional<std::string_view> value;
    if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const SizeOption* option = nullptr;
    for (const SizeOption& candidate : options) {
      if (candidate.name == name) option = &candidate;
    }
    if (!option) return UsageError(program, load, "unknown option --" + std::string(name));
    for (const std::string_view earlier : given) {
      if (earlier == name) {
        return UsageError(program, load, "option --" + std::string(name) + " given twice");
      }
      if ((earlier == "alpha" && name == "d") || (earlier == "d" && name == "alpha")) {
        return UsageError(program, load, "--alpha and --d are two kinds of section; give one");
      }
    }
    if (!value) {
      if (i + 1 >= args.size()) {
        return UsageError(program, load, "option --" + std::string(name) + " needs a text");
      }
      value = args[++i];
    }
    in.*option->target = std::string(*value);
    if (name == "d") in.section = Section::kInnerDiameter;
    given.push_back(name);
  }
  if (!checks::SizeSeriesNamed(in.series)) {
    return UsageError(program, load,
                      "no series '" + in.series + "'; the series are R40, R20, 1mm and 0.5mm");
  }

  checks::SizingResult result;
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
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) return kOutputErrorExitCode;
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

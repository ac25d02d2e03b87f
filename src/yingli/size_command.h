#pragma once
// Sizing from the command line: yingli size torsion|axial [options]. The smallest shaft that
// passes the page's check, and the series size to use, as name=value lines or one JSON object.
// No Qt.

#include <string>
#include <string_view>
#include <vector>

#include "yingli/command_line_check.h"

namespace yingli {

// Runs `yingli size ARGS...` on texts in the decimal mark `mark`; returns the exit code (0 sized,
// 1 a number error or what cannot be sized, with the error box's text on stderr, 2 a usage error,
// 3 the output failed).
int RunSizeCommand(std::string_view program, const std::vector<std::string_view>& args, char mark,
                   SizingReportWriter writeReport);

// The lines of the program's --help about it.
std::string SizeCommandsHelp();

}  // namespace yingli

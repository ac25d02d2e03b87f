// The checks' command line on any arguments: the fuzz bytes split at NULs are argv after the
// program's name. Properties: no crash, a command (torsion, axial, batch, size) ends with one of
// its exit codes and anything else goes on to the window. Standard input is empty, so that a batch
// ends; the output goes to /dev/null; the report is not written, its writer only answers.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "numeric/decimal_mark.h"
#include "numeric/environment.h"
#include "yingli/command_line_check.h"

namespace {

// Fails for a name with an "x", so that both answers of a writer are taken.
std::string AnswerReport(const yingli::CheckRun&, const std::string& path) {
  return path.find('x') == std::string::npos ? std::string() : "cannot write " + path;
}

std::string AnswerSizingReport(const checks::SizingInputs&, const checks::SizingResult&,
                               const std::string& path) {
  return path.find('x') == std::string::npos ? std::string() : "cannot write " + path;
}

// Standard input, output and error on /dev/null while it lives, for the commands only. The
// descriptors it switches between are opened once: a system call takes microseconds, and a run
// is a few dozen; switching takes six, where opening, duplicating and closing took eleven.
class Silenced {
 public:
  Silenced() {
    std::fflush(stdout);
    std::fflush(stderr);
    for (int fd = 0; fd < 3; ++fd) dup2(Kept().null, fd);
  }
  ~Silenced() {
    std::fflush(stdout);
    std::fflush(stderr);
    for (int fd = 0; fd < 3; ++fd) dup2(Kept().saved[fd], fd);
  }
  Silenced(const Silenced&) = delete;
  Silenced& operator=(const Silenced&) = delete;

 private:
  struct Descriptors {
    int null;
    int saved[3];
  };

  static const Descriptors& Kept() {
    static const Descriptors kept = [] {
      Descriptors d;
      d.null = open("/dev/null", O_RDWR);
      FUZZ_REQUIRE(d.null >= 0, "open /dev/null");
      for (int fd = 0; fd < 3; ++fd) d.saved[fd] = dup(fd);
      return d;
    }();
    return kept;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  numeric::InitArithmeticEnvironment();
  std::vector<std::string> args{"yingli"};
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start <= bytes.size();) {
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    args.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  std::optional<int> code;
  {
    Silenced silenced;
    code = yingli::RunCommand(static_cast<int>(args.size()), argv.data(), numeric::DecimalMark(),
                              AnswerReport, AnswerSizingReport);
  }
  const std::string_view command = args[1];
  const bool isCommand =
      command == "torsion" || command == "axial" || command == "batch" || command == "size";
  FUZZ_REQUIRE(code.has_value() == isCommand,
               "\"" + args[1] + "\" gave " + (code ? std::to_string(*code) : "no command"));
  if (code) {
    FUZZ_REQUIRE(*code >= 0 && *code <= 3, "exit code " + std::to_string(*code));
  }
  return 0;
}

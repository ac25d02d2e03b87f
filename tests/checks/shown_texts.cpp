// Prints what both checks show for seeded random field texts, one line a run: the page, the
// decimal mark, the five input texts, then the result texts, the verdict and the error box's
// text; and every tenth run what a sizing shows. scripts/mutants.py compares the lines of a changed
// check with those of the unchanged one.
//   checks_shown_texts 1 100000 > texts.txt       (seed, runs of each check)
// The texts are those users type: integers, decimals, E-notation, more digits than a double
// holds, the decimal comma; most of them of a size a shaft has, a few of any size or negative.

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "checks/shaft_sizing.h"
#include "checks/size_series.h"
#include "numeric/decimal_mark.h"
#include "numeric/environment.h"
#include "numeric/error_text.h"
#include "yingli/check_run.h"
#include "yingli/sizing_rows.h"

namespace {

class TypedTexts {
 public:
  explicit TypedTexts(uint64_t seed) : random_(seed) {}

  // Below `n`; taken from the generator's own output, the same on every library.
  uint64_t Below(uint64_t n) { return random_() % n; }
  double Uniform() { return static_cast<double>(random_() >> 11) * 0x1p-53; }
  double LogUniform(double low, double high) { return low * std::pow(high / low, Uniform()); }

  // A value of about `low` to `high` as a user might type it, now and then of any size.
  std::string Text(double low, double high, char mark) {
    switch (Below(20)) {
      case 0:
        return Typed(LogUniform(1e-30, 1e30), mark);
      case 1:
        return "-" + Typed(LogUniform(low, high), mark);
      default:
        return Typed(LogUniform(low, high), mark);
    }
  }

  // `value` typed in one of the forms users type.
  std::string Typed(double value, char mark) {
    char text[64];
    switch (Below(6)) {
      case 0:  // an integer
        std::snprintf(text, sizeof text, "%.0f", value);
        break;
      case 1:  // more digits than a double holds
        std::snprintf(text, sizeof text, "%.*g", static_cast<int>(16 + Below(5)), value);
        break;
      case 2: {  // E-notation, as "3.5e1" or "35E0"
        const int exponent =
            static_cast<int>(std::floor(std::log10(value))) - static_cast<int>(Below(3));
        std::snprintf(text, sizeof text, "%.*f%c%d", static_cast<int>(Below(7)),
                      value / std::pow(10.0, exponent), Below(2) ? 'e' : 'E', exponent);
        break;
      }
      default:  // a decimal with a few places
        std::snprintf(text, sizeof text, "%.*f", static_cast<int>(Below(7)), value);
        break;
    }
    std::string typed = text;
    for (char& c : typed) {
      if (c == '.') c = mark;
    }
    return typed;
  }

 private:
  std::mt19937_64 random_;
};

void Print(const yingli::CheckRun& run, char mark) {
  std::printf("%s %c", yingli::InfoOf(run.page).command.data(), mark);
  for (const std::string& input : run.inputs) std::printf("\t%s", input.c_str());
  std::printf("\t->");
  for (const std::string& result : run.results) std::printf("\t%s", result.c_str());
  const char* verdict = !run.verdict                             ? "-"
                        : *run.verdict == checks::Verdict::kSafe ? "safe"
                                                                 : "unsafe";
  std::printf("\t%s\t%s\n", verdict, run.error.c_str());
}

// A sizing's inputs, then every text the sizing window shows, or its error box's text.
void PrintSizing(const checks::SizingInputs& in, char mark) {
  std::printf("size %s %c\t%s\t%s\t%s\t%s %s\t%s\t%s\t%s\t->",
              in.load == checks::Load::kTorque ? "torsion" : "axial", mark, in.load_text.c_str(),
              in.yield_text.c_str(), in.factor_text.c_str(),
              in.section == checks::Section::kRatio ? "alpha" : "d", in.section_text.c_str(),
              in.shear_modulus_text.c_str(), in.twist_allow_text.c_str(), in.series.c_str());
  try {
    for (const yingli::SizingRow& row : yingli::SizingRows(in, checks::SizeShaft(in))) {
      std::printf("\t%s", row.text.c_str());
    }
  } catch (const std::exception& error) {
    numeric::InitArithmeticEnvironment();
    std::printf("\t%s", numeric::ErrorBoxText(error).c_str());
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SEED RUNS\n", argv[0]);
    return 2;
  }
  TypedTexts texts(std::strtoull(argv[1], nullptr, 10));
  const uint64_t runs = std::strtoull(argv[2], nullptr, 10);
  numeric::InitArithmeticEnvironment();
  yingli::CheckRun run;
  for (uint64_t i = 0; i < runs; ++i) {
    const char mark = texts.Below(4) == 0 ? ',' : '.';
    numeric::SetDecimalMark(mark);
    // Torsion: D and d in mm (d mostly below D, a solid shaft now and then), T in N·m, the yield
    // strength in MPa, the safety factor.
    const double D = texts.LogUniform(5, 2000);
    run.inputs = {texts.Text(D, D, mark),
                  texts.Below(10) == 0 ? "0" : texts.Typed(D * texts.Uniform(), mark),
                  texts.Text(1, 1e6, mark), texts.Text(100, 2000, mark), texts.Text(1, 5, mark)};
    yingli::RunCheck(yingli::Page::kTorsion, mark, run);
    Print(run, mark);
    // Axial: the yield strength, the safety factor, D and d in mm, the force in N.
    const double outer = texts.LogUniform(5, 2000);
    run.inputs = {texts.Text(100, 2000, mark), texts.Text(1, 5, mark),
                  texts.Text(outer, outer, mark),
                  texts.Below(10) == 0 ? "0" : texts.Typed(outer * texts.Uniform(), mark),
                  texts.Text(1, 1e7, mark)};
    yingli::RunCheck(yingli::Page::kAxial, mark, run);
    Print(run, mark);
    // A sizing every tenth run, each load, section and series, with the stiffness half the time.
    if (i % 10 != 0) continue;
    checks::SizingInputs in;
    in.mark = mark;
    in.load = texts.Below(2) == 0 ? checks::Load::kTorque : checks::Load::kForce;
    in.load_text = texts.Typed(texts.LogUniform(1, 1e7), mark);
    in.yield_text = texts.Typed(texts.LogUniform(100, 2000), mark);
    in.factor_text = texts.Typed(texts.LogUniform(1, 5), mark);
    in.section = texts.Below(2) == 0 ? checks::Section::kRatio : checks::Section::kInnerDiameter;
    in.section_text = in.section == checks::Section::kRatio
                          ? texts.Typed(0.95 * texts.Uniform(), mark)
                          : texts.Typed(texts.LogUniform(1, 500), mark);
    if (in.load == checks::Load::kTorque && texts.Below(2) == 0) {
      in.shear_modulus_text = texts.Typed(texts.LogUniform(20, 220), mark);
      in.twist_allow_text = texts.Typed(texts.LogUniform(0.1, 3), mark);
    }
    in.series = checks::AllSizeSeries()[texts.Below(4)].name;
    PrintSizing(in, mark);
  }
  return 0;
}

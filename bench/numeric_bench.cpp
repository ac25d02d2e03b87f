// ParseNumberText against strtold and FormatNumberText against snprintf("%.15Lg"), on the same
// corpus of field texts and values, in one run. The targets are ratios of items per second
// within one run: ParseNumberText at least 4x strtold, FormatNumberText (into a buffer, as
// snprintf) at least 5x snprintf.
//
// With the x87 type, the portable type's rows stand beside the x87's: each arithmetic
// operation, the store to a double, a comparison, and the number texts both ways. And a press
// of each button, a whole check on the field texts of the window's defaults, on the build's
// type (a build with YINGLI_PORTABLE_EXTENDED measures it on the portable type).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "checks/checks.h"
#include "checks/shaft_sizing.h"
#include "numeric/format.h"
#include "numeric/parse.h"

namespace {

// What a user types and what the checks write: diameters, torques, strengths and results,
// with 1 to 15 significant digits. Seeded, so every run measures the same texts.
std::vector<std::string> FieldTexts() {
  std::mt19937_64 random(4914);
  std::uniform_real_distribution<double> magnitude(-4.0, 7.0);
  std::uniform_int_distribution<int> digits(1, 15);
  std::vector<std::string> texts;
  for (int i = 0; i < 4096; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits(random), std::pow(10.0, magnitude(random)));
    texts.emplace_back(text);
  }
  return texts;
}

std::vector<numeric::Extended> FieldValues() {
  std::vector<numeric::Extended> values;
  // Results of a division, as the checks format them: every digit significant.
  std::mt19937_64 random(1332);
  for (const std::string& text : FieldTexts()) {
    values.push_back(std::strtold(text.c_str(), nullptr) /
                     static_cast<long double>(3 + random() % 7));
  }
  return values;
}

const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = FieldTexts();
  return texts;
}

const std::vector<numeric::Extended>& Values() {
  static const std::vector<numeric::Extended> values = FieldValues();
  return values;
}

void BM_ParseNumberText(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& text : Texts()) {
      numeric::Extended value;
      benchmark::DoNotOptimize(numeric::TryParseNumberText(text, '.', value));
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Texts().size()));
}

void BM_strtold(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& text : Texts())
      benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Texts().size()));
}

// Into the caller's buffer, as snprintf writes.
void BM_FormatNumberText(benchmark::State& state) {
  for (auto _ : state) {
    for (numeric::Extended value : Values()) {
      char text[numeric::kDisplayBufferSize];
      benchmark::DoNotOptimize(numeric::FormatNumberText(value, '.', text));
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Values().size()));
}

// The std::string form, which allocates for a text longer than its small-string buffer.
void BM_FormatNumberText_string(benchmark::State& state) {
  for (auto _ : state) {
    for (numeric::Extended value : Values())
      benchmark::DoNotOptimize(numeric::FormatNumberText(value, '.'));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Values().size()));
}

void BM_snprintf_15Lg(benchmark::State& state) {
  for (auto _ : state) {
    for (numeric::Extended value : Values()) {
      char text[64];
      benchmark::DoNotOptimize(
          std::snprintf(text, sizeof text, "%.15Lg", static_cast<long double>(value)));
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Values().size()));
}

BENCHMARK(BM_ParseNumberText);
BENCHMARK(BM_strtold);
BENCHMARK(BM_FormatNumberText);
BENCHMARK(BM_snprintf_15Lg);
BENCHMARK(BM_FormatNumberText_string);

#if !YINGLI_PORTABLE_EXTENDED
// The same texts and values on the portable type.
void BM_ParseNumberText_portable(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& text : Texts()) {
      numeric::SoftExtended value;
      benchmark::DoNotOptimize(numeric::TryParseNumberText(text, '.', value));
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Texts().size()));
}

void BM_FormatNumberText_portable(benchmark::State& state) {
  static const std::vector<numeric::SoftExtended> values(Values().begin(), Values().end());
  for (auto _ : state) {
    for (numeric::SoftExtended value : values) {
      char text[numeric::kDisplayBufferSize];
      benchmark::DoNotOptimize(numeric::FormatNumberText<numeric::SoftExtended>(value, '.', text));
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}

BENCHMARK(BM_ParseNumberText_portable);
BENCHMARK(BM_FormatNumberText_portable);

// One operation on each neighbouring pair of the values, on the x87 type (long double) and on
// the portable type (numeric::SoftExtended).
template <typename T, typename Operation>
void RunOperation(benchmark::State& state, Operation operation) {
  static const std::vector<T> values(Values().begin(), Values().end());
  for (auto _ : state) {
    for (size_t i = 1; i < values.size(); ++i)
      benchmark::DoNotOptimize(operation(values[i - 1], values[i]));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size() - 1));
}

template <typename T>
void BM_Add(benchmark::State& state) {
  RunOperation<T>(state, [](T a, T b) { return a + b; });
}
template <typename T>
void BM_Subtract(benchmark::State& state) {
  RunOperation<T>(state, [](T a, T b) { return a - b; });
}
template <typename T>
void BM_Multiply(benchmark::State& state) {
  RunOperation<T>(state, [](T a, T b) { return a * b; });
}
template <typename T>
void BM_Divide(benchmark::State& state) {
  RunOperation<T>(state, [](T a, T b) { return a / b; });
}
template <typename T>
void BM_Compare(benchmark::State& state) {
  RunOperation<T>(state, [](T a, T b) { return a < b; });
}
template <typename T>
void BM_StoreDouble(benchmark::State& state) {
  RunOperation<T>(state, [](T a, T) { return static_cast<double>(a); });
}

BENCHMARK_TEMPLATE(BM_Add, long double);
BENCHMARK_TEMPLATE(BM_Add, numeric::SoftExtended);
BENCHMARK_TEMPLATE(BM_Subtract, long double);
BENCHMARK_TEMPLATE(BM_Subtract, numeric::SoftExtended);
BENCHMARK_TEMPLATE(BM_Multiply, long double);
BENCHMARK_TEMPLATE(BM_Multiply, numeric::SoftExtended);
BENCHMARK_TEMPLATE(BM_Divide, long double);
BENCHMARK_TEMPLATE(BM_Divide, numeric::SoftExtended);
BENCHMARK_TEMPLATE(BM_Compare, long double);
BENCHMARK_TEMPLATE(BM_Compare, numeric::SoftExtended);
BENCHMARK_TEMPLATE(BM_StoreDouble, long double);
BENCHMARK_TEMPLATE(BM_StoreDouble, numeric::SoftExtended);
#endif

// A press of a button: the whole check on the window's default texts, results written to a
// table of texts.
class DefaultForm : public checks::FormFields {
 public:
  std::string FieldText(checks::Field field) const override {
    return texts_[static_cast<size_t>(field)];
  }
  void SetFieldText(checks::Field field, std::string_view text) override {
    texts_[static_cast<size_t>(field)] = text;
  }
  void ReportVerdict(checks::Verdict) override {}
  void ClearVerdict() override {}
  char DecimalMark() const override { return '.'; }

 private:
  std::string texts_[checks::kFieldCount] = {
      "82",  "35", "5000", "",   "650",  "2", "",       // torsion page
      "650", "2",  "95",   "70", "5000", "",  "", ""};  // axial page
};

void BM_TorsionCheck(benchmark::State& state) {
  DefaultForm form;
  for (auto _ : state) checks::TorsionCheck(form);
}

void BM_AxialCheck(benchmark::State& state) {
  DefaultForm form;
  for (auto _ : state) checks::AxialCheck(form);
}

// A sizing with its confirming checks: the searches (each step a page check), the series'
// walk, the recommended shaft and the size below checked again. The row names the load, the
// section and whether the stiffness is checked.
void BM_Sizing(benchmark::State& state) {
  const bool torsion = state.range(0) == 0;
  checks::SizingInputs in{
      torsion ? checks::Load::kTorque : checks::Load::kForce,
      "5000",
      "650",
      "2",
      state.range(1) == 0 ? checks::Section::kRatio : checks::Section::kInnerDiameter,
      state.range(1) == 0 ? "0.5" : "35",
      state.range(2) != 0 ? "79" : "",
      state.range(2) != 0 ? "0.5" : "",
      "R40"};
  for (auto _ : state) benchmark::DoNotOptimize(checks::SizeShaft(in));
}

BENCHMARK(BM_TorsionCheck);
BENCHMARK(BM_AxialCheck);
BENCHMARK(BM_Sizing)
    ->ArgNames({"axial", "bore", "stiffness"})
    ->Args({0, 0, 0})
    ->Args({0, 1, 0})
    ->Args({0, 0, 1})
    ->Args({1, 0, 0})
    ->Args({1, 1, 0});

}  // namespace

BENCHMARK_MAIN();

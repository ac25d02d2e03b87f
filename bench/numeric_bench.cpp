// ParseNumberText against strtold and FormatNumberText against snprintf("%.15Lg"), on the same
// corpus of field texts and values, in one run. The targets are ratios of items per second
// within one run: ParseNumberText at least 4x strtold, FormatNumberText (into a buffer, as
// snprintf) at least 5x snprintf.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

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

std::vector<long double> FieldValues() {
  std::vector<long double> values;
  for (const std::string& text : FieldTexts())
    values.push_back(std::strtold(text.c_str(), nullptr));
  // Results of a division, as the checks format them: every digit significant.
  std::mt19937_64 random(1332);
  for (long double& value : values) value /= static_cast<long double>(3 + random() % 7);
  return values;
}

const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = FieldTexts();
  return texts;
}

const std::vector<long double>& Values() {
  static const std::vector<long double> values = FieldValues();
  return values;
}

void BM_ParseNumberText(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& text : Texts()) {
      long double value;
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
    for (long double value : Values()) {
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
    for (long double value : Values())
      benchmark::DoNotOptimize(numeric::FormatNumberText(value, '.'));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Values().size()));
}

void BM_snprintf_15Lg(benchmark::State& state) {
  for (auto _ : state) {
    for (long double value : Values()) {
      char text[64];
      benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.15Lg", value));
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

}  // namespace

BENCHMARK_MAIN();

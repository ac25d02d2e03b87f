#include "checks/size_series.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace checks {

namespace {

// The sizes of one decade, in tenths of a millimetre from 10 mm: 10.6 is 106.
constexpr std::array<int, 40> kR40 = {100, 106, 112, 118, 125, 132, 140, 150, 160, 170,
                                      180, 190, 200, 212, 224, 236, 250, 265, 280, 300,
                                      315, 335, 355, 375, 400, 425, 450, 475, 500, 530,
                                      560, 600, 630, 670, 710, 750, 800, 850, 900, 950};
constexpr std::array<int, 20> kR20 = {100, 112, 125, 140, 160, 180, 200, 224, 250, 280,
                                      315, 355, 400, 450, 500, 560, 630, 710, 800, 900};

constexpr SizeSeries kSeries[] = {
    {"R40", "R40 优先数系（10, 10.6, 11.2 …）"},
    {"R20", "R20 优先数系（10, 11.2, 12.5 …）"},
    {"1mm", "整毫米"},
    {"0.5mm", "0.5 mm 的整数倍"},
};

// Whole and half millimetres are counted in steps; the grid holds every step up to here.
constexpr std::int64_t kLastStepSize = kSignificandBase;  // 10^14 mm

std::span<const int> DecadeOf(const SizeSeries& series) {
  if (series.name == "R40") return kR40;
  if (series.name == "R20") return kR20;
  return {};
}

// A decade's entry as a grid point: 106 in decade e is 1.06 × 10^e.
GridIndex PreferredIndex(int entry, int exponent) {
  return IndexOf({std::int64_t{entry} * (kSignificandBase / 100), exponent});
}

std::optional<GridIndex> PreferredAtOrAbove(std::span<const int> decade, GridIndex diameter) {
  const GridPoint point = PointOf(diameter);
  for (int exponent = point.exponent; exponent <= kHighestExponent; ++exponent) {
    for (const int entry : decade) {
      const GridIndex size = PreferredIndex(entry, exponent);
      if (size >= diameter) return size;
    }
  }
  return std::nullopt;
}

std::optional<GridIndex> PreferredBelow(std::span<const int> decade, GridIndex size) {
  const GridPoint point = PointOf(size);
  for (int exponent = point.exponent; exponent >= kLowestExponent; --exponent) {
    for (auto entry = decade.rbegin(); entry != decade.rend(); ++entry) {
      const GridIndex below = PreferredIndex(*entry, exponent);
      if (below < size) return below;
    }
  }
  return std::nullopt;
}

// Steps of `halves` half millimetres: 2 for whole millimetres, 1 for half.
int HalvesPerStep(const SizeSeries& series) {
  return series.name == "1mm" ? 2 : 1;
}

// A count of half millimetres as a grid point (exact: it has at most 15 digits).
GridIndex IndexOfHalves(std::int64_t halves) {
  // halves / 2 mm = halves × 5 × 10^-1 mm
  std::int64_t significand = halves * 5;
  int exponent = -1;
  while (significand >= 10 * kSignificandBase) significand /= 10, ++exponent;
  while (significand < kSignificandBase) significand *= 10, --exponent;
  return IndexOf({significand, exponent + 14});
}

// The diameter in half millimetres, rounded up.
std::int64_t HalvesAtOrAbove(GridIndex diameter) {
  const GridPoint point = PointOf(diameter);
  // value = significand × 10^(exponent - 14) mm; in halves, × 2.
  int shift = point.exponent - 14;
  if (shift < -15) return 1;
  std::int64_t halves = point.significand * 2;
  std::int64_t dropped = 0;
  for (; shift < 0; ++shift) {
    dropped |= halves % 10;
    halves /= 10;
  }
  return std::max<std::int64_t>(1, halves + (dropped != 0 ? 1 : 0));
}

std::optional<GridIndex> StepAtOrAbove(const SizeSeries& series, GridIndex diameter) {
  if (diameter > IndexOfHalves(2 * kLastStepSize)) return std::nullopt;
  const std::int64_t step = HalvesPerStep(series);
  const std::int64_t halves = HalvesAtOrAbove(diameter);
  return IndexOfHalves((halves + step - 1) / step * step);
}

std::optional<GridIndex> StepBelow(const SizeSeries& series, GridIndex size) {
  const std::int64_t step = HalvesPerStep(series);
  const std::int64_t halves = HalvesAtOrAbove(size);
  const std::int64_t below = (halves - 1) / step * step;
  if (below <= 0) return std::nullopt;
  return IndexOfHalves(below);
}

}  // namespace

std::span<const SizeSeries> AllSizeSeries() {
  return kSeries;
}

const SizeSeries* SizeSeriesNamed(std::string_view name) {
  for (const SizeSeries& series : kSeries) {
    if (series.name == name) return &series;
  }
  return nullptr;
}

std::optional<GridIndex> SizeAtOrAbove(const SizeSeries& series, GridIndex diameter) {
  const std::span<const int> decade = DecadeOf(series);
  return decade.empty() ? StepAtOrAbove(series, diameter) : PreferredAtOrAbove(decade, diameter);
}

std::optional<GridIndex> SizeBelow(const SizeSeries& series, GridIndex size) {
  const std::span<const int> decade = DecadeOf(series);
  return decade.empty() ? StepBelow(series, size) : PreferredBelow(decade, size);
}

}  // namespace checks

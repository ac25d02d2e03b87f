#pragma once
// The series a recommended diameter is taken from: the preferred numbers R40 and R20 (ISO 3,
// GB/T 321; 10, 10.6, 11.2, ... in every decade), whole millimetres and half millimetres.

#include <optional>
#include <span>
#include <string_view>

#include "checks/diameter_grid.h"

namespace checks {

struct SizeSeries {
  std::string_view name;     // the command line's and the batch's name: R40, R20, 1mm, 0.5mm
  std::string_view caption;  // as the window lists it
};

// In the window's order; the first is the default.
std::span<const SizeSeries> AllSizeSeries();
const SizeSeries* SizeSeriesNamed(std::string_view name);

// The smallest size of the series at or above a diameter; nothing beyond the series' range
// (whole and half millimetres stop at 10^14 mm, where every 15-digit text is a whole number).
std::optional<GridIndex> SizeAtOrAbove(const SizeSeries& series, GridIndex diameter);

// The size before a size of the series; nothing below the first (half a millimetre, one
// millimetre, or the grid's lowest decade).
std::optional<GridIndex> SizeBelow(const SizeSeries& series, GridIndex size);

}  // namespace checks

#pragma once
// What a check does with the window: read a field's text, write a field's text, and report or
// take away its verdict; every text in the window's decimal mark. The window implements it with its
// controls, and decides how a verdict looks; tests implement it with a table of texts. Texts are
// UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace checks {

enum class Field {
  Edit1,
  Edit2,
  Edit3,
  Edit4,
  Edit5,
  Edit6,
  Edit7,  // torsion page
  Edit8,
  Edit9,
  Edit10,
  Edit11,
  Edit12,
  Edit13,
  Edit14,
  Edit15,  // axial page
};

inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::Edit15) + 1;

// The quantities a check computes on its way to its results: the ratio of the diameters d / D
// and the polar section modulus (m³) of the torsion check, the cross-section's area (mm²) of the
// axial check. A report shows each step with its number; the window shows none of them.
enum class Quantity { kRatio, kPolarModulus, kArea };

inline constexpr std::size_t kQuantityCount = static_cast<std::size_t>(Quantity::kArea) + 1;

// The torsion check's outcome: whether the allowable stress, as shown, covers the maximum stress.
enum class Verdict { kSafe, kUnsafe };

class FormFields {
 public:
  virtual ~FormFields() = default;
  virtual std::string FieldText(Field field) const = 0;
  // A view, so that a check can write a text it formatted into its own buffer.
  virtual void SetFieldText(Field field, std::string_view text) = 0;
  virtual void ReportVerdict(Verdict verdict) = 0;
  // Takes the verdict away, as the clear button does.
  virtual void ClearVerdict() = 0;
  // A quantity as the check computed it, the double it goes on with; told once, when computed.
  virtual void ShowQuantity(Quantity /*quantity*/, double /*value*/) {}
  // The mark the texts are read and written in, taken once per text.
  virtual char DecimalMark() const = 0;
};

}  // namespace checks

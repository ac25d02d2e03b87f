#pragma once
// The other half of the strength condition: the smallest shaft that passes. For a torque or an
// axial force, a section (a ratio d/D, or a fixed inner diameter) and optionally, for a torque,
// a stiffness limit, it finds the smallest outer diameter whose texts, typed into the page, pass
// the page's own check (the code its button runs), with the text one unit lower in its 15th
// digit failing; then the smallest size of a series that passes, with the size below failing.
// Nothing is recommended that the page would not confirm. No Qt.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "checks/checks.h"
#include "numeric/errors.h"

namespace checks {

enum class Load { kTorque, kForce };

// The page that checks a load, as the sizing sees it: a row of a table, the one place where the
// sizing learns what differs between the loads.
struct LoadPage {
  Load load;
  void (*check)(FormFields& form);  // the code the page's button runs
  // Where the page reads D, d, the load, σs and n.
  Field outer, inner, load_field, yield, factor;
  std::span<const Field> results;  // what it shows, as ShaftTexts::results holds them
  std::size_t allowable;           // the result that bounds the load: [τ] or [F]
  // The page's verdict decides; where it gives none, the load's magnitude must not exceed the
  // allowable result as shown.
  bool verdict;
  // The allowable stress is σs / yield_share / n: [τ] = σs / 2 / n, [σ] = σs / n.
  int yield_share;
  // The allowable load of a shaft is the allowable result times Wp · 10⁶ ([T] = [τ] · Wp · 10⁶),
  // or the allowable result itself ([F]).
  bool load_by_polar_modulus;
  // The closed form the search starts from, D in mm: (k · |load| / (π · allowable stress ·
  // (1 − α^power)))^(1 / root); a torque's k is 16 · 10⁹ / 10⁶ (N·m, MPa, mm), a force's 4.
  double k;
  int power;
  int root;
  bool twist;                  // the stiffness may be checked: the angle of twist of a torque
  std::string_view zero_load;  // the errors of what cannot be sized
  std::string_view no_allowable;
};

const LoadPage& LoadPageOf(Load load);
enum class Section { kRatio, kInnerDiameter };

// Texts as typed, UTF-8, in the decimal mark `mark`, which the results' texts are written in too.
struct SizingInputs {
  Load load = Load::kTorque;
  std::string load_text;    // T (N·m) or F (N)
  std::string yield_text;   // σs (MPa)
  std::string factor_text;  // n
  Section section = Section::kRatio;
  std::string section_text;  // α, or d (mm)
  // A load whose page has a twist only; both empty: the stiffness is not checked.
  std::string shear_modulus_text;  // G (GPa)
  std::string twist_allow_text;    // [θ] (°/m)
  std::string series = "R40";      // a name of AllSizeSeries()
  char mark = '.';
};

// One shaft as the page checks it.
struct ShaftTexts {
  std::string outer;  // D, mm
  std::string inner;  // d, mm
  // The page's result texts (LoadPage::results): τmax and [τ], or σ, [F] and [F] in kgf.
  std::vector<std::string> results;
  std::string twist;       // θ (°/m) when the stiffness is checked
  bool strength = false;   // the page's verdict is safe (torsion), |F| <= [F] as shown (axial)
  bool stiffness = false;  // |θ| as shown <= [θ]; true when not checked
  bool Passes() const { return strength && stiffness; }
};

struct SizingResult {
  std::string strength_outer;                  // the smallest D by strength
  std::optional<std::string> stiffness_outer;  // by stiffness, when checked
  std::string smallest_outer;                  // the larger of the two: it governs
  // The proof of each smallest diameter: its check, which passes, and the check of the text one
  // unit lower in its 15th digit, which fails.
  ShaftTexts strength_pass, strength_fail;
  std::optional<ShaftTexts> stiffness_pass, stiffness_fail;
  ShaftTexts recommended;           // the series size at or above, which passes
  std::optional<ShaftTexts> below;  // the series size before it, which fails
  std::string polar_modulus;        // Wp of the recommended shaft (m³), torsion
  std::string allowed_load;         // [T] = [τ]·Wp (N·m) or [F] (N), recommended shaft
  std::string usage;                // |load| / allowed × 100, in %
};

// What cannot be sized; a Chinese sentence of its own, as the error box shows it.
class ESizingError : public numeric::Exception {
 public:
  using numeric::Exception::Exception;
  bool IsWholeSentence() const noexcept override { return true; }
};

// Throws the page's number errors (numeric::Exception, the field's own text) for a text that is
// no number, and ESizingError for what cannot be sized.
SizingResult SizeShaft(const SizingInputs& inputs);

// The page's check of one shaft: D and d as typed, the load and material of the inputs.
ShaftTexts CheckShaft(const SizingInputs& inputs, const std::string& outer,
                      const std::string& inner);

}  // namespace checks

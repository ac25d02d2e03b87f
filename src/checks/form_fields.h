#pragma once
// What a check does with the window: read a field's text, write a field's text, and set the
// verdict label's font colour and caption. The window implements it with its controls; tests
// implement it with a table of texts. Texts are UTF-8.

#include <cstdint>
#include <string>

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

struct Rgb {
  uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb kVerdictSafeColor{0, 128, 0};
inline constexpr Rgb kVerdictUnsafeColor{255, 0, 0};
inline constexpr const char* kVerdictSafe = "设计参数安全";
inline constexpr const char* kVerdictUnsafe = "设计参数不安全";

class FormFields {
 public:
  virtual ~FormFields() = default;
  virtual std::string FieldText(Field field) const = 0;
  virtual void SetFieldText(Field field, const std::string& text) = 0;
  virtual void SetVerdictColor(Rgb color) = 0;
  virtual void SetVerdictCaption(const std::string& caption) = 0;
};

}  // namespace checks

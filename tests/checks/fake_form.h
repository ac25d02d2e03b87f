#pragma once
// A window made of a table of texts, for driving the checks without Qt.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "checks/checks.h"
#include "numeric/error_text.h"
#include "numeric/errors.h"

namespace checks_testing {

using checks::Field;

class FakeForm : public checks::FormFields {
 public:
  explicit FakeForm(std::map<Field, std::string> texts) : texts_(std::move(texts)) {}

  std::string FieldText(Field field) const override {
    auto it = texts_.find(field);
    return it == texts_.end() ? std::string() : it->second;
  }
  void SetFieldText(Field field, std::string_view text) override {
    texts_[field] = text;
    written.push_back(field);
  }
  void ReportVerdict(checks::Verdict reported) override { verdict = reported; }
  void ClearVerdict() override { verdict.reset(); }
  char DecimalMark() const override { return mark; }

  char mark = '.';
  std::vector<Field> written;
  std::optional<checks::Verdict> verdict;  // none showing

 private:
  std::map<Field, std::string> texts_;
};

// Runs a check and returns the text of the error box it would show, if any.
template <typename Check>
std::optional<std::string> RunCheck(Check check, FakeForm& form) {
  try {
    check(form);
    return std::nullopt;
  } catch (const numeric::Exception& e) {
    return numeric::ErrorBoxText(e);
  }
}

inline constexpr const char* kDivisionByZero = "Floating point division by zero.";
inline constexpr const char* kInvalidOperation = "Invalid floating point operation.";
inline constexpr const char* kOverflow = "Floating point overflow.";
inline constexpr const char* kNoSuchTorsionShaft =
    "“圆截面内径d”大于“圆截面外径D”，或直径为负：这样的空心轴不存在。";
inline constexpr const char* kNoSuchAxialShaft =
    "“轴的内径”大于“轴的外径”，或直径为负：这样的空心轴不存在。";

}  // namespace checks_testing

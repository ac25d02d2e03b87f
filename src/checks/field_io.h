#pragma once

#include <cstddef>
#include <string_view>

#include "checks/form_fields.h"
#include "numeric/format.h"
#include "numeric/parse.h"

namespace checks {

inline numeric::Extended ReadField(const FormFields& form, Field field) {
  return numeric::ParseNumberText(form.FieldText(field), form.DecimalMark());
}

inline void WriteField(FormFields& form, Field field, numeric::Extended value) {
  // Formatted on the stack: a batch writes millions of results, most too long for a string's own
  // small buffer.
  char text[numeric::kDisplayBufferSize];
  const std::size_t length = numeric::FormatNumberText(value, form.DecimalMark(), text);
  form.SetFieldText(field, std::string_view(text, length));
}

}  // namespace checks

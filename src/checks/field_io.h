#pragma once

#include "checks/form_fields.h"
#include "numeric/format.h"
#include "numeric/parse.h"

namespace checks {

inline numeric::Extended ReadField(const FormFields& form, Field field) {
  return numeric::ParseNumberText(form.FieldText(field));
}

inline void WriteField(FormFields& form, Field field, numeric::Extended value) {
  form.SetFieldText(field, numeric::FormatNumberText(value));
}

}  // namespace checks

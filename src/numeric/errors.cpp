#include "numeric/errors.h"

namespace numeric {

namespace {

// Built by appending: g++ 12 at -O3 reports a false -Wrestrict for "'" + std::string(...).
std::string ConvertErrorMessage(std::string_view text) {
  std::string message = "'";
  message.append(text).append("' is not a valid floating point value");
  return message;
}

}  // namespace

EConvertError::EConvertError(std::string_view text) : Exception(ConvertErrorMessage(text)) {}

}  // namespace numeric

#include "numeric/errors.h"

namespace numeric {

EConvertError::EConvertError(std::string_view text)
    : Exception("'" + std::string(text) + "' is not a valid floating point value") {}

}  // namespace numeric

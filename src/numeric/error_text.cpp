/*
 * Picks an error's message and passes all but whole sentences through the full-stop rule.
 */
#include "numeric/error_text.h"

#include "numeric/errors.h"

namespace numeric {

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // Where char is signed, bytes from 0x80 up would otherwise compare below '.'.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

std::string ErrorBoxText(const std::exception& error) {
  const auto* known = dynamic_cast<const Exception*>(&error);
  if (known && known->IsWholeSentence()) return known->Message();
  return ErrorBoxText(known ? std::string_view(known->Message()) : std::string_view(error.what()));
}

}  // namespace numeric

#pragma once
// What the error box says.

#include <string>
#include <string_view>

namespace numeric {

// The message with a full stop appended when its last byte, taken without sign, sorts after
// "." (0x2E). A message ending in ".", a blank, "!", "," and the like gets none; one ending in
// a letter, a digit or any byte of a multi-byte character gets one; an empty one stays empty.
//   ErrorBoxText("Floating point overflow") -> "Floating point overflow."
std::string ErrorBoxText(std::string_view message);

}  // namespace numeric

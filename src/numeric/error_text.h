#pragma once
// What the error box says.

#include <exception>
#include <string>
#include <string_view>

namespace numeric {

// The message with a full stop appended when its last byte, taken without sign, sorts after
// "." (0x2E). A message ending in ".", a blank, "!", "," and the like gets none; one ending in
// a letter, a digit or any byte of a multi-byte character gets one; an empty one stays empty.
//   ErrorBoxText("Floating point overflow") -> "Floating point overflow."
std::string ErrorBoxText(std::string_view message);

// The box's text for any error that ends a check: a numeric::Exception that is a whole sentence
// as it stands, any other by the rule above.
//   EOverflow() -> "Floating point overflow."
//   an error whose whole sentence is "这样的空心轴不存在。" -> "这样的空心轴不存在。"
std::string ErrorBoxText(const std::exception& error);

}  // namespace numeric

#pragma once
// The error kinds a check can end with. Each carries the exact message that the error box shows;
// the box appends the full stop to the English ones (see error_text.h).

#include <stdexcept>
#include <string>
#include <string_view>

namespace numeric {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }
  // Whether the message is a whole sentence with its own stop, shown as it is. The platform's
  // English messages are not: the box ends them with a full stop by its rule.
  virtual bool IsWholeSentence() const noexcept { return false; }

 private:
  std::string message_;
};

// A field text that is not a number; the message quotes the text exactly as the field holds it.
class EConvertError : public Exception {
 public:
  explicit EConvertError(std::string_view text);
};

// Thrown by nothing here; the error display drops it without a box.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
};

class EExternal : public Exception {
 public:
  using Exception::Exception;
};

class EMathError : public EExternal {
 public:
  using EExternal::EExternal;
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
};

// Never raised: underflow passes silently to a subnormal or zero.
class EUnderflow : public EMathError {
 public:
  EUnderflow() : EMathError("Floating point underflow") {}
};

}  // namespace numeric

#pragma once
// A batch's input from a string in one block, and its output into a string.

#include <string>
#include <string_view>
#include <utility>

#include "yingli/batch_io.h"

namespace commands_testing {

class StringSource final : public yingli::ByteSource {
 public:
  explicit StringSource(std::string text) : text_(std::move(text)) {}
  std::string_view Next() override { return std::exchange(unread_, {}); }

 private:
  std::string text_;
  std::string_view unread_ = text_;
};

class StringSink final : public yingli::ByteSink {
 public:
  std::string text;
  bool Write(std::string_view bytes) override {
    text += bytes;
    return true;
  }
};

}  // namespace commands_testing

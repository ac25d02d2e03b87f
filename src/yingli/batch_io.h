#pragma once
// Where the batch reads and writes: a file descriptor (standard input and output), or whatever
// a test or fuzzer hands it, in blocks whose sizes it chooses. No Qt.

#include <cstddef>
#include <memory>
#include <string_view>

namespace yingli {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next block, valid until the next call; empty at the end of the input.
  virtual std::string_view Next() = 0;
  // The input ended in a read error, not at its end.
  virtual bool failed() const { return false; }
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // All of bytes, or false.
  virtual bool Write(std::string_view bytes) = 0;
};

// A pipe gives at most 64 KiB a read, a file as much as is asked for; a block of 64 KiB keeps
// the system calls few either way.
inline constexpr std::size_t kReadBlockSize = std::size_t{1} << 16;

class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd, std::size_t blockSize = kReadBlockSize);
  std::string_view Next() override;
  bool failed() const override { return failed_; }

 private:
  int fd_;
  std::size_t blockSize_;
  std::unique_ptr<char[]> block_;
  bool failed_ = false;
};

class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  bool Write(std::string_view bytes) override;

 private:
  int fd_;
};

}  // namespace yingli

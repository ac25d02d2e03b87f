/*
 * Reads and writes raw file descriptors for the batch, retrying calls that a signal interrupts and
 * reporting failure through failed() or a false return.
 */
#include "yingli/batch_io.h"

#include <unistd.h>

#include <cerrno>

namespace yingli {

// The block is left uninitialised: a read fills what is used of it.
FdSource::FdSource(int fd, std::size_t blockSize)
    : fd_(fd), blockSize_(blockSize), block_(new char[blockSize]) {}

std::string_view FdSource::Next() {
  for (;;) {
    const ssize_t got = ::read(fd_, block_.get(), blockSize_);
    if (got > 0) return {block_.get(), static_cast<std::size_t>(got)};
    if (got < 0 && errno == EINTR) continue;
    // Zero bytes mark the end of the input, so only a negative count is a failure.
    failed_ = got < 0;
    return {};
  }
}

bool FdSink::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

}  // namespace yingli

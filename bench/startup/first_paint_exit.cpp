// Preloaded into a Qt program under X11, ends the process with exit code 0 the moment the program
// sends its first picture to the X server. Qt's xcb backing store hands each painted frame to the
// server through xcb_shm_put_image (with MIT-SHM, as on Xvfb) or xcb_put_image (without), and a
// widget program calls neither before its first paint event has finished. The process's lifetime
// is then its time from launch to first paint: the same measure for every program, with no line
// of it in the program itself.
//
// Before exiting it writes "first paint" to the file descriptor named by FIRST_PAINT_FD, when that
// is set, so that the caller can tell this exit from any other.

#include <unistd.h>

#include <cstdlib>

namespace {

[[noreturn]] void ExitAtFirstPaint() {
  if (const char* fd_text = std::getenv("FIRST_PAINT_FD")) {
    static constexpr char kMark[] = "first paint\n";
    [[maybe_unused]] ssize_t written = write(std::atoi(fd_text), kMark, sizeof kMark - 1);
  }
  _exit(0);
}

}  // namespace

// The real functions take a connection and the image's parameters and return a cookie; these
// never return, so they need none of that.
extern "C" void xcb_shm_put_image() {
  ExitAtFirstPaint();
}
extern "C" void xcb_put_image() {
  ExitAtFirstPaint();
}

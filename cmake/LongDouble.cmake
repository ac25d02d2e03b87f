# YINGLI_HAVE_X87: whether the compiler's long double is the x87 extended type, by the same
# test as the sources' (src/numeric/extended_format.h). Without it there is only the portable
# type, and nothing to compare it with: armel and armhf (a double), arm64, mips64el and s390x
# (128 bits), ppc64el (a pair of doubles), and x86 built with -mlong-double-64 alike.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_INCLUDES ${PROJECT_SOURCE_DIR}/src)
check_cxx_source_compiles([[
#include "numeric/extended_format.h"
#if !YINGLI_X87_LONG_DOUBLE
#error "long double is not the x87 extended type"
#endif
int main() { return 0; }
]] YINGLI_HAVE_X87)
unset(CMAKE_REQUIRED_INCLUDES)
if(NOT YINGLI_HAVE_X87)
  set(YINGLI_PORTABLE_EXTENDED ON)
endif()

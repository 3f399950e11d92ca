// The library's one error reporter.
#include <cstdarg>
#include <cstdio>

#include "db/zel.hpp"

namespace dorva {

void zel_error(const std::string& text) {
  zel_error_state.zel_error_flag = 1;
  std::fprintf(stderr, "error: %s\n", text.c_str());
}

void zel_errorf(const char* format, ...) {
  // Long enough for every message with a file name of the longest allowed length.
  char buffer[2 * ZEL_BINDING_NAME_MAX + 256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  zel_error(buffer);
}

}  // namespace dorva

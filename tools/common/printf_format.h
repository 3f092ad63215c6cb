// Marks a function that takes a printf format, so that the compiler checks its calls against
// the conversions of the runtime in use (the C99 ones of mingw's stdio on Windows).
#pragma once

#include <cstdio>

#ifdef __MINGW_PRINTF_FORMAT
#define ZOR_PRINTF_FORMAT(format_index, first_argument) \
  __attribute__((format(__MINGW_PRINTF_FORMAT, format_index, first_argument)))
#else
#define ZOR_PRINTF_FORMAT(format_index, first_argument) \
  __attribute__((format(printf, format_index, first_argument)))
#endif

/*
 * Tells loops which vector units they may use, from the build's target and processor checks made
 * once and kept.
 */
#include "tools/tonepress/vector_unit.h"

namespace {

#if defined(__SSE2__)
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

bool HasAvx512() {
  // ZOR_AVX512 code may use both sets, so one alone is not enough.
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  return has;
}
#endif

}  // namespace

bool HasVectorUnit(VectorUnit unit) {
#if defined(__SSE2__)
  switch (unit) {
    case VectorUnit::Widest:
    case VectorUnit::Sse2:
      return true;
    case VectorUnit::Avx2:
      return HasAvx2();
    case VectorUnit::Avx512:
      return HasAvx512();
  }
  return false;
#else
  return unit == VectorUnit::Widest;
#endif
}

bool TakesVectorUnit(VectorUnit unit, VectorUnit wide) {
  // Widest matches Avx2 even where AVX-512 exists, so callers must ask for Avx512 first.
  return (unit == wide || unit == VectorUnit::Widest) && HasVectorUnit(wide);
}

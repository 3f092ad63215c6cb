// The vector units that the sample loops take: SSE2 in every x86 build, and AVX2 and AVX-512
// (with its byte and word operations) where the processor has them, found as the program runs.
#pragma once

enum class VectorUnit { Widest, Avx512, Avx2, Sse2 };

// True when this build and the processor have `unit` (Widest: always).
bool HasVectorUnit(VectorUnit unit);

// True when a loop asked to run in `unit` takes its form for the wider unit `wide`: `unit` is
// `wide` or Widest, and the processor has `wide`.
bool TakesVectorUnit(VectorUnit unit, VectorUnit wide);

// The functions of a wider unit are compiled for it alone. GCC's AVX-512 header fills the lanes
// that an operation leaves undefined from a variable initialised from itself, which its own
// warning takes for a use before a value: AVX-512 code goes between the two brackets, which
// silence that warning for GCC (clang has neither the warning nor its name).
#define ZOR_AVX2 __attribute__((target("avx2")))
#define ZOR_AVX512 __attribute__((target("avx512f,avx512bw")))
#if defined(__clang__)
#define ZOR_AVX512_BEGIN
#define ZOR_AVX512_END
#else
#define ZOR_AVX512_BEGIN                                          \
  _Pragma("GCC diagnostic push")                                  \
  _Pragma("GCC diagnostic ignored \"-Wmaybe-uninitialized\"")     \
  _Pragma("GCC diagnostic ignored \"-Wuninitialized\"")
#define ZOR_AVX512_END _Pragma("GCC diagnostic pop")
#endif

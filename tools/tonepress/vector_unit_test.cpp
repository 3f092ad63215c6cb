/*
 * Checks which vector unit a loop takes against what HasVectorUnit reports, so the expectations do
 * not depend on the processor running them.
 */
#include "tools/tonepress/vector_unit.h"

#include <gtest/gtest.h>

namespace {

TEST(VectorUnit, ALoopTakesAWiderUnitWhenAskedForItOrTheWidestAndThereIsOne) {
  const VectorUnit wider[] = {VectorUnit::Avx512, VectorUnit::Avx2};
  for (const VectorUnit wide : wider) {
    SCOPED_TRACE(static_cast<int>(wide));
    EXPECT_EQ(TakesVectorUnit(VectorUnit::Widest, wide), HasVectorUnit(wide));
    EXPECT_EQ(TakesVectorUnit(wide, wide), HasVectorUnit(wide));
    EXPECT_FALSE(TakesVectorUnit(VectorUnit::Sse2, wide));
  }
  // A named unit matches only itself: asking for Avx512 does not also admit the Avx2 loop, as
  // Widest can.
  EXPECT_FALSE(TakesVectorUnit(VectorUnit::Avx2, VectorUnit::Avx512));
  EXPECT_FALSE(TakesVectorUnit(VectorUnit::Avx512, VectorUnit::Avx2));
  // A processor with AVX-512 has AVX2.
  if (HasVectorUnit(VectorUnit::Avx512)) {
    EXPECT_TRUE(HasVectorUnit(VectorUnit::Avx2));
  }
}

TEST(VectorUnit, EveryX86BuildHasSse2) {
#if defined(__x86_64__) || defined(__i386__)
  EXPECT_TRUE(HasVectorUnit(VectorUnit::Sse2));
#else
  GTEST_SKIP() << "not an x86 build";
#endif
  // GTEST_SKIP returns from the test, so this runs only in x86 builds.
  EXPECT_TRUE(HasVectorUnit(VectorUnit::Widest));
}

}  // namespace

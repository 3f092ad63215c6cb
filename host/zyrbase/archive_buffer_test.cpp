// CArchiveBuffer over the keyed integers: what a loading buffer hands out and what a failing
// call leaves for the host's refusal.
#include "host/zyrbase/archive_buffer.h"

#include <gtest/gtest.h>

#include "host/zyrbase/core/keyed_integers.h"

namespace {

using zyrbase::KeyedInteger;
using zyrbase::KeyedIntegerBuffer;

TEST(ArchiveBuffer, StoringCollectsThePairsInOrderAndRefusesABadKey) {
  CArchiveBuffer ar;
  EXPECT_TRUE(ar.IsStoring());
  EXPECT_FALSE(ar.IsLoading());
  EXPECT_EQ(ar.Version(), 24);
  ar.WriteInt(-1, "CompressionRate", 4);
  ar.WriteInt(5, "AudibilityLimit", 4);
  ar.WriteInt(7, "9Lives", 4);
  // A second failure, after the bad key. It appends nothing either, and the text checked below is
  // still that of "9Lives".
  ar.WriteInt(8, "Wide", 8);
  EXPECT_EQ(ar.Buffer().integers(),
            (std::vector<KeyedInteger>{{"CompressionRate", -1}, {"AudibilityLimit", 5}}));
  EXPECT_STREQ(ar.ErrorText(), "the key \"9Lives\" cannot stand in a project file");
}

TEST(ArchiveBuffer, LoadingHandsOutInStoredOrderAndKeepsTheFirstMismatch) {
  KeyedIntegerBuffer stored = KeyedIntegerBuffer::ForLoading(
      23, {{"CompressionRate", 3}, {"AudibilityLimit", 5}, {"FadeOutTime", 200}});
  // The buffer is not owned, so stored has to outlive ar.
  CArchiveBuffer ar(&stored);
  EXPECT_TRUE(ar.IsLoading());
  EXPECT_EQ(ar.Version(), 23);
  int nValue = -1;
  EXPECT_TRUE(ar.ScanForInt(nValue, "CompressionRate"));
  EXPECT_EQ(nValue, 3);
  // AudibilityLimit is next, so asking for FadeOutTime fails and consumes nothing: nValue stays 3,
  // and two of the three integers remain.
  EXPECT_FALSE(ar.ScanForInt(nValue, "FadeOutTime"));
  EXPECT_EQ(nValue, 3);
  EXPECT_EQ(ar.RemainingCount(), 2);
  // The failure does not block the buffer; reading goes on at the same place with the right key.
  EXPECT_TRUE(ar.ScanForInt(nValue, "AudibilityLimit"));
  int32_t nDirect = 0;  // a reader of the buffer underneath counts as well
  EXPECT_EQ(ar.Buffer().ScanForInt(&nDirect, "FadeOutTime"),
            KeyedIntegerBuffer::ScanResult::Read);
  EXPECT_EQ(nDirect, 200);
  EXPECT_EQ(ar.RemainingCount(), 0);
  // This fails for another reason, as no integer is left, but ErrorText keeps the earlier
  // mismatch.
  EXPECT_FALSE(ar.ScanForInt(nValue, "StreamLimit"));
  EXPECT_STREQ(ar.ErrorText(),
               "the integer \"FadeOutTime\" was expected, another stands in its place");
}

TEST(ArchiveBuffer, ReadingPastTheLastIntegerIsNamed) {
  // With no integers stored, the very first read already runs past the end. The 9 set below shows
  // that a failed read leaves the caller's value alone.
  KeyedIntegerBuffer stored = KeyedIntegerBuffer::ForLoading(24, {});
  CArchiveBuffer ar(&stored);
  int nValue = 9;
  EXPECT_FALSE(ar.ScanForInt(nValue, "StreamLimit"));
  EXPECT_EQ(nValue, 9);
  EXPECT_STREQ(ar.ErrorText(), "the integer \"StreamLimit\" was expected after the last one");
}

}  // namespace

/*
 * Runs CfParseInt over a table of texts, one test per entry, and checks both the answer and the
 * output variable.
 */
#include "platform/afx/cf_exchange.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace {

struct IntCase {
  const char* pszText;
  bool bAccepted;
  int nValue;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of IntCase;
// failures then show the text instead of raw bytes.
void PrintTo(const IntCase& c, std::ostream* os) { *os << '"' << c.pszText << '"'; }

class IntTextTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntTextTest, AcceptsExactlyTheTextsOfAnInt) {
  const IntCase& c = GetParam();
  // No entry expects 4242, so a variable left alone can be told from one that was written.
  int nValue = 4242;
  EXPECT_EQ(CfParseInt(c.pszText, &nValue), c.bAccepted);
  EXPECT_EQ(nValue, c.bAccepted ? c.nValue : 4242) << "a refused text leaves the value";
}

// Both limits of int are accepted and their next neighbours refused; the twenty nines would not
// fit even 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntTextTest,
    ::testing::Values(IntCase{"0", true, 0}, IntCase{"42", true, 42}, IntCase{"-1", true, -1},
                      IntCase{"+7", true, 7}, IntCase{"  12\t", true, 12},
                      IntCase{"007", true, 7}, IntCase{"2147483647", true, INT_MAX},
                      IntCase{"-2147483648", true, INT_MIN}, IntCase{"", false, 0},
                      IntCase{"   ", false, 0}, IntCase{"-", false, 0},
                      IntCase{"seven", false, 0}, IntCase{"12x", false, 0},
                      IntCase{"1 2", false, 0}, IntCase{"1.5", false, 0},
                      IntCase{"0x10", false, 0}, IntCase{"--1", false, 0},
                      IntCase{"2147483648", false, 0}, IntCase{"-2147483649", false, 0},
                      IntCase{"99999999999999999999", false, 0}));

}  // namespace

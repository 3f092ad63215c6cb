/*
 * Compares the refusal texts word for word, from tables of inputs and expected strings, with no
 * plug-in loaded.
 */
#include "host/lumbra/core/type_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "host/zyrbase/core/keyed_integers.h"

namespace {

using lumbra::InfoType;

TEST(TypeChecks, RefusalsOfTypesAtTheirLines) {
  EXPECT_EQ(lumbra::RefusalAt("demo.lpj", 9, lumbra::UnregisteredGroupType("Hue")),
            "demo.lpj(9): no plug-in registers the type \"Hue\"");
  lumbra::ProjectNode node;
  node.line = 6;
  EXPECT_EQ(lumbra::InfoLineOf(node), 7);
  // One row for each InfoType; the empty text of KeepsInfo stands for an accepted line.
  const struct {
    InfoType type;
    const char* refusal;
  } cases[] = {
      {InfoType::Unregistered, "the type \"Tint\" of the Info line is registered by no plug-in"},
      {InfoType::KeepsNoInfo, "the type \"Tint\" keeps no info objects"},
      {InfoType::KeepsInfo, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(lumbra::InfoTypeRefusal("Tint", c.type), c.refusal);
}

// Integers left unread refuse a project of the archive version, one or several; an older
// project's pass, and so does a line whose settings read all.
TEST(TypeChecks, UnreadIntegersFromTheArchiveVersionOn) {
  // The rows are relative to the constant, so they follow a new archive version. The row with
  // version 1 needs the constant to be above 1, or its one unread integer would be refused.
  const int current = zyrbase::kArchiveVersion;
  const struct {
    int version;
    size_t left;
    const char* refusal;
  } cases[] = {
      {current, 1, "Info Sound: 1 integer that its settings do not read"},
      {current, 2, "Info Sound: 2 integers that its settings do not read"},
      {current, 0, ""},
      {current - 1, 3, ""},
      {1, 1, ""},
  };
  for (const auto& c : cases) {
    // The rows share this one line, so version and count are printed to tell which of them failed.
    EXPECT_EQ(lumbra::UnreadIntegersRefusal("Sound", c.version, c.left), c.refusal)
        << c.version << " " << c.left;
  }
}

}  // namespace

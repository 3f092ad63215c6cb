/*
 * Checks the render view arithmetic against worked numbers, without a window. Most tests use the
 * default square virtual area and add unequal or odd sizes, which expose swapped dimensions and
 * changes in where an integer division truncates. The mapping cases give one point in all three
 * coordinate systems and convert it in both directions.
 */
#include "plugins/hueboard/core/render_view_geometry.h"

#include <gtest/gtest.h>

#include <climits>

#include "plugins/hueboard/core/testing/geometry_printing.h"

namespace hueboard {
namespace {

constexpr Size kVirtual = {kDefaultVirtualExtent, kDefaultVirtualExtent};

TEST(PlanRenderSurface, RaisesTheWidthToAWholeNumberOfWordsAndRefusesEmptyOrHugeAreas) {
  struct Case {
    int width, height;
    int result;
    int surface_width;  // when accepted
  };
  // 46340 × 46340 is 2147395600 bytes and just fits. 46341 × 46340 would fit as well, but raised
  // to 46344 it comes to 2147580960, above 2147483647.
  const Case cases[] = {
      {803, 700, 0, 804},  {800, 600, 0, 800},   {802, 600, 0, 804},   {801, 600, 0, 804},
      {1, 1, 0, 4},        {0, 600, 1, 0},       {800, 0, 1, 0},       {-4, 600, 1, 0},
      {800, -1, 1, 0},     {INT_MAX, 1, 1, 0},   {46344, 46344, 1, 0}, {46340, 46340, 0, 46340},
      {46341, 46340, 1, 0},  // only the raised width makes the picture pass 2^31 - 1 bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    // Starts with values the function cannot produce from these cases, so a write before a refusal
    // would be noticed.
    SurfaceFormat format{-7, -7, 7};
    ASSERT_EQ(PlanRenderSurface(c.width, c.height, &format), c.result);
    if (c.result != 0) {
      EXPECT_EQ(format.width, -7);  // left alone
      EXPECT_EQ(format.height, -7);
      EXPECT_EQ(format.image_size, 7u);
      continue;
    }
    EXPECT_EQ(format.width, c.surface_width);
    EXPECT_EQ(format.height, c.height);
    EXPECT_EQ(format.image_size, static_cast<uint32_t>(c.surface_width) * c.height);
  }
}

TEST(RenderViewScrollSizes, PageIsAFifthOfTheVirtualSizeAndLineAFifthOfThePage) {
  const ScrollSizes square = RenderViewScrollSizes(kVirtual);
  EXPECT_EQ(square.total, (Size{2048, 2048}));
  EXPECT_EQ(square.page, (Size{409, 409}));
  EXPECT_EQ(square.line, (Size{81, 81}));

  // Each dimension on its own.
  const ScrollSizes wide = RenderViewScrollSizes({3000, 1024});
  EXPECT_EQ(wide.total, (Size{3000, 1024}));
  EXPECT_EQ(wide.page, (Size{600, 204}));
  EXPECT_EQ(wide.line, (Size{120, 40}));
}

TEST(CentredScrollPosition, PutsTheSceneOriginInTheMiddleOfTheClientArea) {
  struct Case {
    Size virtual_size, client;
    Point expected;
  };
  // With a virtual size of 2049 × 2047 the halves are 1024 and 1023, giving 1024 - 400 = 624 and
  // 1023 - 300 = 723.
  const Case cases[] = {
      {kVirtual, {800, 600}, {624, 724}},
      {kVirtual, {803, 601}, {623, 724}},  // integer halves
      {{2049, 2047}, {800, 600}, {624, 723}},
      {kVirtual, {0, 0}, {1024, 1024}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CentredScrollPosition(c.virtual_size, c.client), c.expected)
        << testing::PrintToString(c.client);
  }
  // And the scene origin then lands on the client's middle.
  const SceneMapping mapping{kVirtual, CentredScrollPosition(kVirtual, {800, 600})};
  EXPECT_EQ(mapping.SceneToClient({0, 0}), (Point{400, 300}));
}

// The x is 800 / 2 - 100 + 624 = 924. A client narrower than 200 pixels puts the start left of its
// edge: 101 / 2 - 100 = -50, which is not limited to 0.
TEST(NoPaletteTextPosition, StartsLeftOfTheMiddleInViewCoordinates) {
  EXPECT_EQ(NoPaletteTextPosition({800, 600}, {624, 724}), (Point{924, 1024}));
  EXPECT_EQ(NoPaletteTextPosition({101, 51}, {0, 0}), (Point{-50, 25}));
}

TEST(SceneMapping, ConvertsBetweenSceneViewAndClientCoordinates) {
  struct Case {
    Size virtual_size;
    Point scroll, scene, view, client;
  };
  // A point outside the client keeps its negative coordinate: scene y -310 is view y 714 and
  // client y 714 - 724 = -10. In the odd-sized case the halves are 1024 and 511, so (5, -5)
  // becomes (1029, 506).
  const Case cases[] = {
      {kVirtual, {624, 724}, {0, 0}, {1024, 1024}, {400, 300}},
      {kVirtual, {624, 724}, {-310, -310}, {714, 714}, {90, -10}},
      {kVirtual, {0, 0}, {-1024, -1024}, {0, 0}, {0, 0}},
      {{2049, 1023}, {10, 20}, {5, -5}, {1029, 506}, {1019, 486}},  // integer halves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scene " << testing::PrintToString(c.scene));
    const SceneMapping mapping{c.virtual_size, c.scroll};
    EXPECT_EQ(mapping.SceneToView(c.scene), c.view);
    EXPECT_EQ(mapping.SceneToClient(c.scene), c.client);
    EXPECT_EQ(mapping.ViewToScene(c.view), c.scene);
    EXPECT_EQ(mapping.ClientToScene(c.client), c.scene);
  }
}

TEST(SceneMapping, RectanglesComeBackNormalisedAndClientRectanglesMoveByTheScroll) {
  const SceneMapping mapping{kVirtual, {624, 724}};
  // The third order reverses x only, so swapping whole corners would not be enough to normalise
  // it. The left edge is -10 + 1024 - 624 = 390 in all three.
  const Rect corner_orders[] = {{-10, -20, 30, 40}, {30, 40, -10, -20}, {30, -20, -10, 40}};
  for (const Rect& scene : corner_orders) {
    EXPECT_EQ(mapping.SceneRectToClient(scene), (Rect{390, 280, 430, 340}))
        << testing::PrintToString(scene);
  }
  EXPECT_EQ(mapping.ClientRectToView({0, 0, 800, 600}), (Rect{624, 724, 1424, 1324}));
}

}  // namespace
}  // namespace hueboard

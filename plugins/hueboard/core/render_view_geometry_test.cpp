#include "plugins/hueboard/core/render_view_geometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace hueboard {
namespace {

constexpr Size kVirtual = {kDefaultVirtualExtent, kDefaultVirtualExtent};

TEST(PlanRenderSurface, RaisesTheWidthToAWholeNumberOfWordsAndRefusesEmptyOrHugeAreas) {
  struct Case {
    int width, height;
    int result;
    int surface_width;  // when accepted
  };
  const Case cases[] = {
      {803, 700, 0, 804},  {800, 600, 0, 800},   {802, 600, 0, 804},   {801, 600, 0, 804},
      {1, 1, 0, 4},        {0, 600, 1, 0},       {800, 0, 1, 0},       {-4, 600, 1, 0},
      {800, -1, 1, 0},     {INT_MAX, 1, 1, 0},   {46344, 46344, 1, 0}, {46340, 46340, 0, 46340},
      {46341, 46340, 1, 0},  // only the raised width makes the picture pass 2^31 - 1 bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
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
  EXPECT_EQ(square.total.width, 2048);
  EXPECT_EQ(square.total.height, 2048);
  EXPECT_EQ(square.page.width, 409);
  EXPECT_EQ(square.page.height, 409);
  EXPECT_EQ(square.line.width, 81);
  EXPECT_EQ(square.line.height, 81);

  // Each dimension on its own.
  const ScrollSizes wide = RenderViewScrollSizes({3000, 1024});
  EXPECT_EQ(wide.page.width, 600);
  EXPECT_EQ(wide.page.height, 204);
  EXPECT_EQ(wide.line.width, 120);
  EXPECT_EQ(wide.line.height, 40);
}

TEST(CentredScrollPosition, PutsTheSceneOriginInTheMiddleOfTheClientArea) {
  struct Case {
    Size virtual_size, client;
    Point expected;
  };
  const Case cases[] = {
      {kVirtual, {800, 600}, {624, 724}},
      {kVirtual, {803, 601}, {623, 724}},  // integer halves
      {{2049, 2047}, {800, 600}, {624, 723}},
      {kVirtual, {0, 0}, {1024, 1024}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.client.width << " x " << c.client.height);
    const Point p = CentredScrollPosition(c.virtual_size, c.client);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
  }
  // And the scene origin then lands on the client's middle.
  const SceneMapping mapping{kVirtual, CentredScrollPosition(kVirtual, {800, 600})};
  const Point origin = mapping.SceneToClient({0, 0});
  EXPECT_EQ(origin.x, 400);
  EXPECT_EQ(origin.y, 300);
}

TEST(NoPaletteTextPosition, StartsLeftOfTheMiddleInViewCoordinates) {
  const Point p = NoPaletteTextPosition({800, 600}, {624, 724});
  EXPECT_EQ(p.x, 924);
  EXPECT_EQ(p.y, 1024);
  const Point odd = NoPaletteTextPosition({101, 51}, {0, 0});
  EXPECT_EQ(odd.x, -50);
  EXPECT_EQ(odd.y, 25);
}

TEST(SceneMapping, ConvertsBetweenSceneViewAndClientCoordinates) {
  struct Case {
    Size virtual_size;
    Point scroll, scene, view, client;
  };
  const Case cases[] = {
      {kVirtual, {624, 724}, {0, 0}, {1024, 1024}, {400, 300}},
      {kVirtual, {624, 724}, {-310, -310}, {714, 714}, {90, -10}},
      {kVirtual, {0, 0}, {-1024, -1024}, {0, 0}, {0, 0}},
      {{2049, 1023}, {10, 20}, {5, -5}, {1029, 506}, {1019, 486}},  // integer halves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scene (" << c.scene.x << ", " << c.scene.y << ")");
    const SceneMapping mapping{c.virtual_size, c.scroll};
    const Point view = mapping.SceneToView(c.scene);
    EXPECT_EQ(view.x, c.view.x);
    EXPECT_EQ(view.y, c.view.y);
    const Point client = mapping.SceneToClient(c.scene);
    EXPECT_EQ(client.x, c.client.x);
    EXPECT_EQ(client.y, c.client.y);
    const Point back_from_view = mapping.ViewToScene(c.view);
    EXPECT_EQ(back_from_view.x, c.scene.x);
    EXPECT_EQ(back_from_view.y, c.scene.y);
    const Point back_from_client = mapping.ClientToScene(c.client);
    EXPECT_EQ(back_from_client.x, c.scene.x);
    EXPECT_EQ(back_from_client.y, c.scene.y);
  }
}

TEST(SceneMapping, RectanglesComeBackNormalisedAndClientRectanglesMoveByTheScroll) {
  const SceneMapping mapping{kVirtual, {624, 724}};
  for (const Rect& scene : {Rect{-10, -20, 30, 40}, Rect{30, 40, -10, -20}, Rect{30, -20, -10, 40}}) {
    const Rect r = mapping.SceneRectToClient(scene);
    EXPECT_EQ(r.left, 390);
    EXPECT_EQ(r.top, 280);
    EXPECT_EQ(r.right, 430);
    EXPECT_EQ(r.bottom, 340);
  }
  const Rect view = mapping.ClientRectToView({0, 0, 800, 600});
  EXPECT_EQ(view.left, 624);
  EXPECT_EQ(view.top, 724);
  EXPECT_EQ(view.right, 1424);
  EXPECT_EQ(view.bottom, 1324);
}

}  // namespace
}  // namespace hueboard

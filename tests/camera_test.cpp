/*
 * Checks how an orthographic camera maps screen pixels to world points and back, and how its
 * aspect follows the screen's size. The screen is set on the world and the camera reads it from
 * there, so a change of screen counts at once, without a frame.
 */
#include "engine/camera.h"
#include "fixture.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

struct ScreenToWorldCase {
  int width;
  int height;
  Vec3 screen;
  Vec3 world;
};

class ScreenToWorldTest : public ::testing::TestWithParam<ScreenToWorldCase> {};

// A camera at (1, 2, -10) with orthographic size 5: the view is 10 units high and as wide as
// the screen's aspect makes it, and the bottom-left pixel is the view's bottom-left corner.
TEST_P(ScreenToWorldTest, MapsPixelsOntoTheViewAroundTheCamera) {
  const ScreenToWorldCase c = GetParam();
  test::HeadlessFixture fixture;
  World& world = fixture.world();
  world.screen() = {c.width, c.height};
  const ObjectRef object = world.create("Main Camera");
  object->transform().setPosition({1, 2, -10});
  auto& camera = object->addComponent<Camera>();
  camera.orthographicSize = 5;

  const Vec3 point = camera.screenToWorld(c.screen);
  EXPECT_FLOAT_EQ(point.x, c.world.x);
  EXPECT_FLOAT_EQ(point.y, c.world.y);
  EXPECT_FLOAT_EQ(point.z, c.world.z);
  const Vec3 back = camera.worldToScreen(point);
  EXPECT_NEAR(back.x, c.screen.x, 1e-3);
  EXPECT_NEAR(back.y, c.screen.y, 1e-3);
}

// In the last case the view is 10 by 10 units and its bottom-left corner is (-4, -3). Pixel 100 of
// 400 is a quarter across, -4 + 2.5 = -1.5, and 300 of 400 is three quarters up, -3 + 7.5 = 4.5.
// The screen point's z is the distance in front of the camera, so 10 from z -10 lands on 0.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenToWorldTest,
    ::testing::Values(ScreenToWorldCase{1000, 500, {500, 250, 0}, {1, 2, -10}},
                      ScreenToWorldCase{1000, 500, {0, 0, 0}, {-9, -3, -10}},
                      ScreenToWorldCase{1000, 500, {1000, 500, 10}, {11, 7, 0}},
                      ScreenToWorldCase{400, 400, {100, 300, 0}, {-1.5f, 4.5f, -10}}));

TEST(CameraTest, AspectFollowsTheScreen) {
  test::HeadlessFixture fixture;
  World& world = fixture.world();
  auto& camera = world.create("Main Camera")->addComponent<Camera>();
  EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
  world.screen() = {1440, 1080};
  EXPECT_FLOAT_EQ(camera.aspect(), 4.0f / 3.0f);
}

} // namespace
} // namespace mw

// The orders the renderer draws in: see-through surfaces far to near, and the lamps that get the
// few shadow maps nearest the camera first.

#include "engine/desktop/draw_order.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::Matrix4x4;
using engine::Vector3;
using namespace engine::desktop;

DrawItem At(Vector3 position) {
  DrawItem draw;
  draw.model = Matrix4x4::Translation(position);
  return draw;
}

LightItem ShadowLamp(Vector3 position, float range) {
  LightItem lamp;
  lamp.position = position;
  lamp.range = range;
  lamp.shadows = LightItem::Shadows::kHard;
  return lamp;
}

TEST(DrawOrder, SeeThroughDrawsGoFarthestFirstWithTiesInTheFramesOrder) {
  RenderFrame frame;
  frame.camera.position = {0, 1, 0};
  for (const Vector3 p : {Vector3{0, 1, 2}, Vector3{0, 1, 9}, Vector3{-5, 1, 0}, Vector3{0, 1, -9},
                          Vector3{3, 1, 4}}) {
    frame.draws.push_back(At(p));
  }
  std::vector<std::size_t> order{0, 1, 2, 3, 4};
  SortFarthestFirst(frame, order);
  // 9, 9, 5, 5, 2 metres away.
  EXPECT_EQ(order, (std::vector<std::size_t>{1, 3, 2, 4, 0}));
  // A broken transform counts as farthest.
  frame.draws[0].model(0, 3) = std::numeric_limits<float>::quiet_NaN();
  SortFarthestFirst(frame, order);
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 3, 2, 4}));
}

TEST(DrawOrder, ShadowMapsGoToTheLampsNearestTheCameraFirst) {
  RenderFrame frame;
  frame.camera.position = {0, 1.6f, 0};
  frame.lights.push_back(ShadowLamp({0, 2.8f, 12}, 3));  // 12.1 m away, reach 3: 9.1 outside
  frame.lights.push_back(ShadowLamp({0, 2.8f, 4}, 3));   // 4.2 away: 1.2 outside
  frame.lights.push_back(ShadowLamp({0, 2.8f, 8}, 8));   // 8.1 away, reach 8: 0.1 outside
  frame.lights.push_back(ShadowLamp({0, 2.8f, -1}, 3));  // the camera stands in its light
  LightItem noShadows = ShadowLamp({0, 2.8f, 0}, 3);
  noShadows.shadows = LightItem::Shadows::kNone;
  frame.lights.push_back(noShadows);
  LightItem off = ShadowLamp({0, 2.8f, 0.5f}, 3);
  off.intensity = 0.0f;
  frame.lights.push_back(off);
  LightItem sun = ShadowLamp({0, 10, 0}, 100);
  sun.kind = LightKind::kDirectional;
  frame.lights.push_back(sun);
  frame.lights.push_back(ShadowLamp({0, 2.8f, -4}, 3));  // as far as lamp 1: after it
  std::vector<std::size_t> casters;
  ShadowCastersNearestFirst(frame, casters);
  EXPECT_EQ(casters, (std::vector<std::size_t>{3, 2, 1, 7, 0}));
}

TEST(DrawOrder, ABrokenDistanceSortsAsInfinitelyFar) {
  EXPECT_EQ(SortKey(2.5f), 2.5f);
  EXPECT_EQ(SortKey(std::numeric_limits<float>::quiet_NaN()),
            std::numeric_limits<float>::infinity());
}

}  // namespace

/*
 * Checks that shaking a transform's position or scale stays within its strength on each axis and
 * comes back to where it began. A table of cases goes through one frame-by-frame test that
 * measures the offset from the origin after each tick; separate tests cover snapping, seeded
 * replay, endless loops and complete kills. The replay test sets the seed before it creates the
 * shake, since the path depends on the engine's random state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "tests/engine/tween/tween_fixture.h"

namespace {

using engine::ShakeRandomness;
using engine::Transform;
using engine::Tween;
using engine::TweenHandle;
using engine::Vector3;

// Selects the local value a case shakes, both when starting the tween and when reading it back.
enum class Property { kPosition, kScale };

struct ShakeCase {
  const char* name;
  Property property;
  // In seconds; the test turns it into a whole number of frames.
  float duration;
  // The furthest each axis may stray from its origin; an axis with 0 must stay still.
  Vector3 strength;
  int vibrato;
  float randomness;
  bool fadeOut;
  ShakeRandomness mode;
};

// The props' shakes and the extremes of the parameters.
const ShakeCase kCases[] = {
    {"DiarrheaPosition",
     Property::kPosition,
     1.0f,
     {0.005f, 0.05f, 0.05f},
     20,
     90,
     true,
     ShakeRandomness::kFull},
    {"TungScale",
     Property::kScale,
     1.5f,
     {0.02f, 0.01f, 0.02f},
     10,
     90,
     true,
     ShakeRandomness::kFull},
    {"SkibidiScale",
     Property::kScale,
     10.0f,
     {0.02f, 0.01f, 0.02f},
     10,
     90,
     false,
     ShakeRandomness::kFull},
    {"StraightLine", Property::kPosition, 1.0f, {1, 1, 1}, 10, 0, true, ShakeRandomness::kFull},
    {"AnyDirection", Property::kPosition, 1.0f, {1, 2, 3}, 30, 180, false, ShakeRandomness::kFull},
    {"Harmonic",
     Property::kScale,
     2.0f,
     {0.5f, 0.5f, 0.5f},
     8,
     90,
     true,
     ShakeRandomness::kHarmonic},
    {"OneAxis", Property::kPosition, 1.0f, {0, 0.3f, 0}, 10, 90, true, ShakeRandomness::kFull},
};

class TweenShake : public tween_testing::TweenTest {
 protected:
  static Vector3 Read(const Transform& t, Property p) {
    return p == Property::kPosition ? t.LocalPosition() : t.LocalScale();
  }
  // Scale shakes take no snapping argument, so the position branch passes false for it to keep the
  // cases alike.
  static TweenHandle Start(Transform& t, const ShakeCase& c) {
    return c.property == Property::kPosition
               ? Tween::ShakePosition(t, c.duration, c.strength, c.vibrato, c.randomness, false,
                                      c.fadeOut, c.mode)
               : Tween::ShakeScale(t, c.duration, c.strength, c.vibrato, c.randomness, c.fadeOut,
                                   c.mode);
  }
  // The largest offset of any axis, as a share of that axis' strength.
  static float Reach(Vector3 offset, Vector3 strength) {
    float reach = 0;
    for (int i = 0; i < 3; ++i) {
      // Skips axes without strength, which would divide by zero. With strength 0.3 on y alone, an
      // offset of 0.15 there gives a reach of 0.5.
      if (strength[i] > 0) reach = std::max(reach, std::abs(offset[i]) / strength[i]);
    }
    return reach;
  }
};

TEST_F(TweenShake, StaysInItsStrengthBoxAndEndsOnItsOrigin) {
  for (const ShakeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Transform& parent = NewTransform("Parent");
    // Sets the parent off the world origin, so local and world positions differ: local (1, 2, 3)
    // is world (6, 2, 3). A shake that mixed up the two would leave its box.
    parent.SetPosition({5, 0, 0});
    Transform& t = NewTransform(c.name);
    t.SetParent(&parent, false);
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale({1, 1.5f, 2});
    const Vector3 origin = Read(t, c.property);
    const TweenHandle h = Start(t, c);

    // Rounded, because the float division may land just under the whole number and a plain cast
    // would lose a frame. One second gives 60 frames.
    const int frames = static_cast<int>(std::lround(c.duration / kFrame));
    float reach = 0;
    float lateReach = 0;  // over the last tenth
    // Stops one frame short, so that the tween can be seen active before the final tick ends it.
    for (int frame = 1; frame < frames; ++frame) {
      Tick();
      const Vector3 offset = Read(t, c.property) - origin;
      for (int i = 0; i < 3; ++i) {
        // The relative slack covers rounding on a strong axis, the absolute one an axis whose
        // strength is 0.
        ASSERT_LE(std::abs(offset[i]), c.strength[i] * 1.0001f + 1e-6f)
            << "axis " << i << " at frame " << frame;
      }
      reach = std::max(reach, Reach(offset, c.strength));
      // For 60 frames the limit is 54, so frames 55 to 59 count as late.
      if (frame > frames * 9 / 10) lateReach = std::max(lateReach, Reach(offset, c.strength));
    }
    EXPECT_TRUE(h.IsActive());
    Tick();
    EXPECT_FALSE(h.IsActive());
    // An exact comparison: the last step must restore the origin itself, not a value close to it.
    EXPECT_EQ(Read(t, c.property), origin);
    EXPECT_GT(reach, 0.5f);  // it did shake
    if (c.fadeOut) {
      EXPECT_LT(lateReach, 0.2f);
    } else {
      EXPECT_GT(lateReach, 0.3f);
    }
  }
}

TEST_F(TweenShake, SnappingKeepsTheOffsetToWholeUnits) {
  Transform& t = NewTransform();
  t.SetLocalPosition({0.5f, 0.5f, 0.5f});
  // The last two arguments turn snapping on and fading out off, so the offsets do not shrink
  // towards zero as the shake goes on.
  Tween::ShakePosition(t, 1.0f, {3, 3, 3}, 10, 90, true, false);
  bool moved = false;
  for (int frame = 0; frame < 60; ++frame) {
    Tick();
    const Vector3 offset = t.LocalPosition() - Vector3{0.5f, 0.5f, 0.5f};
    // It is the offset that is whole, not the position: x may be 1.5 or -0.5 but not 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(offset[i], std::round(offset[i]));
    // Without this, a shake that never left its origin would pass the rounding check.
    moved = moved || offset != Vector3::Zero();
  }
  EXPECT_TRUE(moved);
}

TEST_F(TweenShake, ASeedReplaysTheSameShake) {
  const auto run = [&] {
    engine::Random::InitState(7);
    Transform& t = NewTransform();
    Tween::ShakePosition(t, 0.5f, {1, 1, 1});
    std::vector<Vector3> path;
    // Thirty frames cover the whole half second, so the first run's shake is over before the
    // second run sets the seed again.
    for (int frame = 0; frame < 30; ++frame) {
      Tick();
      path.push_back(t.LocalPosition());
    }
    return path;
  };
  const std::vector<Vector3> first = run();
  EXPECT_EQ(run(), first);
}

TEST_F(TweenShake, EndlessYoyoShakeUpdatesEveryFrameUntilItsKeyIsKilled) {
  engine::GameObject& toilet = Create("SkibidiToilet");
  Transform& t = toilet.transform();
  int updates = 0;
  const TweenHandle shake = Tween::ShakeScale(t, 10.0f, {0.02f, 0.01f, 0.02f}, 10, 90, false)
                                .SetLoops(-1, engine::LoopType::kYoyo)
                                .SetId(toilet)
                                .OnUpdate([&] { ++updates; });
  // Two and a half legs of ten seconds. At 60 frames a second that is 1500 updates, with none lost
  // or doubled where a leg turns.
  Advance(25.0f);
  EXPECT_TRUE(shake.IsActive());
  EXPECT_EQ(updates, 1500);
  EXPECT_LE(std::abs(t.LocalScale().y - 1.0f), 0.01f);
  // The shake was keyed on the game object, so that is the key that ends it.
  EXPECT_EQ(Tween::Kill(toilet), 1);
  EXPECT_FALSE(shake.IsActive());
}

TEST_F(TweenShake, CompleteKillReturnsToTheOrigin) {
  Transform& t = NewTransform();
  t.SetLocalPosition({1, 1, 1});
  Tween::ShakePosition(t, 2.0f, {0.5f, 0.5f, 0.5f});
  Advance(0.3f);
  // Makes sure the shake has displaced the transform, or the check after the kill would prove
  // nothing. The extra parentheses keep the macro from splitting its arguments at the commas in
  // the braces.
  ASSERT_NE(t.LocalPosition(), (Vector3{1, 1, 1}));
  Tween::Kill(&t, true);
  EXPECT_EQ(t.LocalPosition(), (Vector3{1, 1, 1}));
}

}  // namespace

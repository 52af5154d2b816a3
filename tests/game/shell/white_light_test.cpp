// The lights that dim as the player comes near.

#include <gtest/gtest.h>

#include <string>

#include "engine/media/light.h"
#include "game/shell/white_light.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Vector3;

// A light at (1, 2, 3) with the default distances, and the player's PlayerGameplay.
class WhiteLightTest : public testing_support::EngineTest {
 protected:
  // Without withPlayer the player object still exists and only the link to it is left unset.
  // Without withLight the light pointer stays null, so a test must not read it.
  void Build(bool withPlayer = true, bool withLight = true) {
    LoadScene("Game", [=, this](engine::Scene& s) {
      player = &s.CreateGameObject("Player");
      auto& gameplay = player->AddComponent<PlayerGameplay>();
      engine::GameObject& lamp = s.CreateGameObject("WhiteLight");
      lamp.transform().SetPosition(kLamp);
      if (withLight) {
        light = &lamp.AddComponent<engine::Light>();
        // An intensity of 0.3 matches no value expected by the tests, so a reading of 2 shows that
        // WhiteLight wrote it.
        light->SetIntensity(0.3f);
      }
      white = &lamp.AddComponent<WhiteLight>();
      if (withPlayer) white->_playerGameplay = gameplay;
    });
  }

  // The offset is counted from the lamp, so its length is the distance. As the lamp stands away
  // from the origin, measuring from the origin would give wrong results.
  void PlaceAt(Vector3 offset) { player->transform().SetPosition(kLamp + offset); }

  static constexpr Vector3 kLamp{1, 2, 3};
  engine::GameObject* player = nullptr;
  engine::Light* light = nullptr;
  WhiteLight* white = nullptr;
};

// The player's offset from the light -> the intensity.
struct DistanceCase {
  const char* name;
  Vector3 offset;
  float intensity;
};

class WhiteLightDistanceTest : public WhiteLightTest,
                               public ::testing::WithParamInterface<DistanceCase> {};

// The expected values follow 2 * (distance - 1) / 4, held between 0 and 2: the light is dark up to
// 1 metre and full from 5 metres. At 3 metres this gives 2 * 2 / 4 = 1.
TEST_P(WhiteLightDistanceTest, DarkNearFullFarLinearBetween) {
  const DistanceCase& c = GetParam();
  Build();
  PlaceAt(c.offset);
  Tick();
  EXPECT_NEAR(light->Intensity(), c.intensity, 1e-5f);
}

// Offsets along several axes prove that the straight-line distance counts: (2.4, 0, 3.2) has
// length 4, and (0, 3, 4) has length 5.
INSTANTIATE_TEST_SUITE_P(Distances, WhiteLightDistanceTest,
                         ::testing::Values(DistanceCase{"Under", {0, 0, 0}, 0.0f},
                                           DistanceCase{"HalfAMetre", {0.5f, 0, 0}, 0.0f},
                                           DistanceCase{"AtTheZeroDistance", {0, -1, 0}, 0.0f},
                                           DistanceCase{"TwoMetres", {0, 0, 2}, 0.5f},
                                           DistanceCase{"ThreeMetres", {3, 0, 0}, 1.0f},
                                           DistanceCase{
                                               "FourMetresAcrossThreeAxes", {2.4f, 0, 3.2f}, 1.5f},
                                           DistanceCase{"FiveMetresUpAndAcross", {0, 3, 4}, 2.0f},
                                           DistanceCase{"TwelveMetres", {0, 0, -12}, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WhiteLightTest, StartsAtFullIntensityAndFollowsThePlayerEveryFrame) {
  Build();
  // No frame has run yet, so this is the starting value and not one worked out from the distance.
  EXPECT_EQ(light->Intensity(), 2.0f) << "set at creation";
  PlaceAt({0, 0, 3});
  Tick();
  EXPECT_NEAR(light->Intensity(), 1.0f, 1e-5f);
  PlaceAt({0, 0, 1.5f});
  Tick();
  // Half a metre into the four-metre ramp gives 2 * 0.5 / 4 = 0.25.
  EXPECT_NEAR(light->Intensity(), 0.25f, 1e-5f);
  PlaceAt({0, 0, 20});
  Tick();
  EXPECT_EQ(light->Intensity(), 2.0f);
}

TEST_F(WhiteLightTest, WithoutAPlayerItStaysAtFullIntensityAndSaysSoOnce) {
  Build(/*withPlayer=*/false);
  Tick(30);
  EXPECT_EQ(light->Intensity(), 2.0f);
  EXPECT_EQ(log.Messages(engine::LogType::kWarning),
            std::vector<std::string>{
                "WhiteLight: no player set on <WhiteLight>; the light keeps its intensity."});
  EXPECT_EQ(log.Count(engine::LogType::kError), 0u);
}

TEST_F(WhiteLightTest, APlayerGoneKeepsTheLastIntensity) {
  Build();
  PlaceAt({0, 0, 2});
  Tick();
  // The last distance was 2 metres, so 0.5 has to survive the frames after the player is gone,
  // with a single warning for all of them.
  engine::Destroy(*player);
  Tick(5);
  EXPECT_NEAR(light->Intensity(), 0.5f, 1e-5f);
  EXPECT_EQ(log.Count(engine::LogType::kWarning), 1u);
  EXPECT_EQ(log.Count(engine::LogType::kError), 0u);
}

TEST_F(WhiteLightTest, WithoutALightItDoesNothing) {
  Build(/*withPlayer=*/true, /*withLight=*/false);
  PlaceAt({0, 0, 3});
  Tick(3);
  // Unlike a missing player, a missing light is passed over without even a warning.
  EXPECT_EQ(log.Entries().size(), 0u);
}

// Distances entered in the editor (zero, full) -> what is kept (zero, full).
struct EditCase {
  float zero, full;
  float keptZero, keptFull;
};

TEST_F(WhiteLightTest, AnEditThatCrossesTheDistancesSwapsThem) {
  // Only the order is put right: equal distances stay as they are, and the negative -1 is kept and
  // becomes the lower one.
  const EditCase cases[] = {{6, 2, 2, 6}, {1, 5, 1, 5}, {3, 3, 3, 3}, {0, -1, -1, 0}};
  for (const EditCase& c : cases) {
    auto& edited = Create("Lamp").AddComponent<WhiteLight>();
    edited._zeroIntensityDistance = c.zero;
    edited._fullIntensityDistance = c.full;
    edited.OnValidate();
    EXPECT_EQ(edited._zeroIntensityDistance, c.keptZero) << c.zero << ", " << c.full;
    EXPECT_EQ(edited._fullIntensityDistance, c.keptFull) << c.zero << ", " << c.full;
  }
}

TEST_F(WhiteLightTest, EqualDistancesSwitchTheLightHardAtThatDistance) {
  Build();
  // Equal distances leave a ramp of zero width, with no range to divide by. The light must jump
  // from 0 at 2.9 metres to 2 at 3.1 metres.
  white->_zeroIntensityDistance = 3;
  white->_fullIntensityDistance = 3;
  PlaceAt({0, 0, 2.9f});
  Tick();
  EXPECT_EQ(light->Intensity(), 0.0f);
  PlaceAt({0, 0, 3.1f});
  Tick();
  EXPECT_EQ(light->Intensity(), 2.0f);
}

}  // namespace

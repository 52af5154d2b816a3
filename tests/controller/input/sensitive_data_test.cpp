// The look sensitivity record, the input configuration and the tuning record's flags.
#include <cmath>
#include <limits>
#include <stdexcept>

#include "controller/input/input_config.h"
#include "controller/input/sensitive_data.h"
#include "controller/move/player_data.h"
#include "engine/core/platform.h"
#include "tests/support/engine_test.h"

namespace {

// Checks the limits of the look settings, the choice of input type and the test of the player's
// state flags. The range cases share one test body: a Field value picks the setting, and Read and
// Write turn it into the matching getter or setter call. The other tests fill a fresh record and
// compare what it answers, so no case depends on an earlier one.
enum class Field { kSensitivity, kVertical, kHorizontal };

struct RangeCase {
  Field field;
  float value;
  bool accepted;
};

// The return after the switch is reached only by a value that is no member of Field.
float Read(const SensitiveData& data, Field field) {
  switch (field) {
    case Field::kSensitivity:
      return data.Sensitivity();
    case Field::kVertical:
      return data.RotateSpeedSmoothVertical();
    case Field::kHorizontal:
      return data.RotateSpeedSmoothHorizontal();
  }
  return 0;
}

// Catches nothing, so a setter's refusal reaches the test as the exception it threw.
void Write(SensitiveData& data, Field field, float value) {
  switch (field) {
    case Field::kSensitivity:
      data.SetSensitivity(value);
      break;
    case Field::kVertical:
      data.SetRotateSpeedSmoothVertical(value);
      break;
    case Field::kHorizontal:
      data.SetRotateSpeedSmoothHorizontal(value);
      break;
  }
}

class SensitiveDataRangeTest : public testing_support::EngineTest,
                               public testing::WithParamInterface<RangeCase> {};

// An accepted value must read back exactly. A refused one must throw and leave the old value in
// place: writing 20.001 to the sensitivity leaves the default 6.
TEST_P(SensitiveDataRangeTest, SettersAcceptTheRangeInclusiveAndRefuseAnythingElse) {
  SensitiveData data;
  const RangeCase& c = GetParam();
  const float before = Read(data, c.field);
  if (c.accepted) {
    Write(data, c.field, c.value);
    EXPECT_EQ(Read(data, c.field), c.value);
  } else {
    try {
      Write(data, c.field, c.value);
      // Reached only if the setter did not throw. It records the failure and lets the test go on
      // to the value check below.
      ADD_FAILURE() << "accepted " << c.value;
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Value out of range");
    }
    EXPECT_EQ(Read(data, c.field), before);
  }
}

// Every ordered comparison with NaN is false, so a check written as "below the minimum or above
// the maximum" would let it in. The setters have to refuse it all the same.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Sensitivity runs from 0 to 20 and the two smoothing speeds from 0 to 30, ends included. The
// refused values lie just outside or are NaN.
INSTANTIATE_TEST_SUITE_P(Values, SensitiveDataRangeTest,
                         testing::Values(RangeCase{Field::kSensitivity, 0.0f, true},
                                         RangeCase{Field::kSensitivity, 20.0f, true},
                                         RangeCase{Field::kSensitivity, 20.001f, false},
                                         RangeCase{Field::kSensitivity, -0.001f, false},
                                         RangeCase{Field::kSensitivity, kNaN, false},
                                         RangeCase{Field::kVertical, 0.0f, true},
                                         RangeCase{Field::kVertical, 30.0f, true},
                                         RangeCase{Field::kVertical, 30.5f, false},
                                         RangeCase{Field::kVertical, -1.0f, false},
                                         RangeCase{Field::kHorizontal, 30.0f, true},
                                         RangeCase{Field::kHorizontal, 31.0f, false},
                                         RangeCase{Field::kHorizontal, kNaN, false}));

class SensitiveDataTest : public testing_support::EngineTest {};

TEST_F(SensitiveDataTest, DefaultsAndTheLogLineWrittenEvenForARefusedValue) {
  SensitiveData data;
  EXPECT_EQ(data.Sensitivity(), 6.0f);
  EXPECT_EQ(data.RotateSpeedSmoothVertical(), 10.0f);
  EXPECT_EQ(data.RotateSpeedSmoothHorizontal(), 10.0f);
  data.SetSensitivity(12.5f);
  EXPECT_TRUE(Logged(engine::LogType::kLog, "SetSensitivity: 12.5"));
  // The line is logged before the range is checked, so the log shows 25 although the record keeps
  // 12.5. A logged value is therefore no proof that it was stored.
  EXPECT_THROW(data.SetSensitivity(25.0f), std::out_of_range);
  EXPECT_TRUE(Logged(engine::LogType::kLog, "SetSensitivity: 25"));
  EXPECT_EQ(data.Sensitivity(), 12.5f);
}

// The configuration and the platform it runs on, with the input type that must come out.
struct ConfigCase {
  bool adaptation;
  InputType initial;
  engine::RuntimePlatform platform;
  InputType expected;
};

class InputConfigTest : public testing_support::EngineTest,
                        public testing::WithParamInterface<ConfigCase> {};

// Without adaptation the configured type is returned whatever the platform; with it the platform
// alone decides.
TEST_P(InputConfigTest, TheConfiguredTypeOrWithAdaptationThePlatforms) {
  engine::Application::SetPlatform(GetParam().platform);
  InputConfig config;
  config.adaptationInput = GetParam().adaptation;
  config.initialInputType = GetParam().initial;
  EXPECT_EQ(config.GetCurrentInputType(), GetParam().expected);
}

using engine::RuntimePlatform;
// The configured type always disagrees with the platform's, so each row shows which of the two was
// used. A web player counts as keyboard and mouse.
INSTANTIATE_TEST_SUITE_P(
    Platforms, InputConfigTest,
    testing::Values(
        ConfigCase{false, InputType::KeyboardMouse, RuntimePlatform::kMobile,
                   InputType::KeyboardMouse},
        ConfigCase{false, InputType::Mobile, RuntimePlatform::kDesktop, InputType::Mobile},
        ConfigCase{true, InputType::Mobile, RuntimePlatform::kDesktop, InputType::KeyboardMouse},
        ConfigCase{true, InputType::Mobile, RuntimePlatform::kWebPlayer, InputType::KeyboardMouse},
        ConfigCase{true, InputType::KeyboardMouse, RuntimePlatform::kMobile, InputType::Mobile}));

// The numbers are pinned along with the order of kInputTypes. A value that is no member gets an
// empty name and not an exception.
TEST(InputTypeTest, MembersInOrderWithTheirNames) {
  EXPECT_EQ(static_cast<int>(kInputTypes[0]), 0);
  EXPECT_EQ(static_cast<int>(kInputTypes[1]), 1);
  EXPECT_EQ(InputTypeName(InputType::Mobile), "Mobile");
  EXPECT_EQ(InputTypeName(InputType::KeyboardMouse), "KeyboardMouse");
  EXPECT_EQ(InputTypeName(static_cast<InputType>(5)), "");
}

struct StatesCase {
  PlayerStates available;
  PlayerStates asked;
  bool expected;
};

class AvailableStateTest : public testing::TestWithParam<StatesCase> {};

// Asking for several flags means all of them: with Move and Run available, Run alone passes, but
// Run with Jump fails because Jump is missing.
TEST_P(AvailableStateTest, EveryAskedFlagMustBeAvailable) {
  PlayerData data;
  data.SetAvailablePlayerStates(GetParam().available);
  EXPECT_EQ(data.IsAvailableState(GetParam().asked), GetParam().expected);
}

// Asking for no flag passes even when none is available, as there is nothing to be missing.
INSTANTIATE_TEST_SUITE_P(
    Flags, AvailableStateTest,
    testing::Values(StatesCase{PlayerStates::Move, PlayerStates::Move, true},
                    StatesCase{PlayerStates::Move, PlayerStates::Run, false},
                    StatesCase{PlayerStates::Move, PlayerStates::Jump, false},
                    StatesCase{PlayerStates::Move | PlayerStates::Run, PlayerStates::Run, true},
                    StatesCase{PlayerStates::Move | PlayerStates::Run,
                               PlayerStates::Run | PlayerStates::Jump, false},
                    StatesCase{PlayerStates::Move, static_cast<PlayerStates>(0), true},
                    StatesCase{static_cast<PlayerStates>(0), static_cast<PlayerStates>(0), true}));

// A fresh record allows walking but has no speed, gravity or jump force, so these must be set
// before a player can move with it. The ray distance is the one number here that does not start at
// zero.
TEST(PlayerDataTest, ANewRecordOnlyWalksAtSpeedZero) {
  PlayerData data;
  EXPECT_EQ(data.AvailablePlayerStates(), PlayerStates::Move);
  EXPECT_EQ(data.WalkSpeed(), 0.0f);
  EXPECT_EQ(data.Gravity(), 0.0f);
  EXPECT_FALSE(data.AirControl());
  EXPECT_EQ(data.RunSpeed(), 0.0f);
  EXPECT_EQ(data.JumpForce(), 0.0f);
  EXPECT_EQ(data.JumpSFX(), nullptr);
  EXPECT_FLOAT_EQ(data.UnderRayDistance(), 0.1f);
}

}  // namespace

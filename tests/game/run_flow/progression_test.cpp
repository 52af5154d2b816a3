// The toilet counter, the decision list, the draw for each new toilet and the two decision
// tables of the exits, driven through the run controller's own entry points.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "controller/move/orvik_camera_rotation.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "tests/game/run_flow/run_flow_test.h"

namespace run_flow_testing {
namespace {

class ProgressionTest : public RunFlowTest {
 protected:
  // One right choice that leaves the counter's toilet through the far exit: counts one read of
  // the decision list.
  void WalkOnWithoutAnomaly() {
    Gm().hasAnomaly = false;
    Gm().NextToiletReached();
  }
};

TEST_F(ProgressionTest, NoDecisionListHoldsFourValuesInARowOnOneSideOfTheHalf) {
  int lists = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::InitState(seed);
    Load({.endToiletId = 100000});
    for (int list = 0; list < 10; ++list) {
      const std::vector<float> values = Gm().FakeRandomList();
      ASSERT_EQ(values.size(), 30u);
      ++lists;
      int below = 0;
      int above = 0;
      for (float v : values) {
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        below = v < 0.5f ? below + 1 : 0;
        above = v >= 0.5f ? above + 1 : 0;
        ASSERT_LT(below, 4) << "seed " << seed << " list " << list;
        ASSERT_LT(above, 4) << "seed " << seed << " list " << list;
      }
      for (int read = 0; read < 30; ++read) WalkOnWithoutAnomaly();
    }
  }
  EXPECT_EQ(lists, 400);
}

TEST_F(ProgressionTest, TheDrawThatReadsTheThirtiethValueRebuildsTheList) {
  Load({.endToiletId = 1000});
  const std::vector<float> first = Gm().FakeRandomList();
  for (int read = 1; read <= 29; ++read) {
    WalkOnWithoutAnomaly();
    ASSERT_EQ(Gm().NextFakeRandomIndex(), read);
    ASSERT_EQ(Gm().hasAnomaly, first[static_cast<std::size_t>(read - 1)] < 0.5f);
  }
  EXPECT_EQ(Gm().FakeRandomList(), first);

  WalkOnWithoutAnomaly();
  EXPECT_EQ(Gm().hasAnomaly, first[29] < 0.5f);
  EXPECT_EQ(Gm().NextFakeRandomIndex(), 0);
  const std::vector<float> second = Gm().FakeRandomList();
  EXPECT_NE(second, first);

  WalkOnWithoutAnomaly();
  EXPECT_EQ(Gm().NextFakeRandomIndex(), 1);
  EXPECT_EQ(Gm().hasAnomaly, second[0] < 0.5f);
  EXPECT_EQ(Toilet(), 31);
}

TEST_F(ProgressionTest, ToiletZeroHasNoAnomalyAndTheFirstFrameSetsTheRoomUp) {
  Load();
  EXPECT_EQ(Toilet(), 0);
  EXPECT_FALSE(Gm().hasAnomaly);
  EXPECT_EQ(Gm().NextFakeRandomIndex(), 0);
  EXPECT_EQ(Display(), "Toilet 0");
  EXPECT_EQ(S().textPanelEnd->Text(), "Toilet 16");
  EXPECT_TRUE(LoggedLine("34 anomalies initialized with difficulty weighting."));
  EXPECT_TRUE(LoggedLine("Zindel_FirstAnomaly: 1"));
  EXPECT_FALSE(S().failScreen->gameObject().ActiveSelf());
  EXPECT_FALSE(S().blackScreen->gameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(S().blackScreen->Alpha(), 1.0f);
  EXPECT_TRUE(S().tutorialDesktop->ActiveSelf());
  EXPECT_FALSE(S().tutorialMobile->ActiveSelf());
  EXPECT_EQ(S().tutorialMessage->Text(), "");
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  EXPECT_EQ(engine::Application::VSyncCount(), 0);
}

TEST_F(ProgressionTest, OnTheWebPlayerThePitchRangeIsNarrowed) {
  engine::Application::SetPlatform(engine::RuntimePlatform::kWebPlayer);
  Load();
  EXPECT_TRUE(LoggedLine("Mobile browser detected"));
  const engine::Vector2 range =
      S().camera->GetComponent<OrvikCameraRotation>()->rangeCameraRotation;
  EXPECT_EQ(range.x, -20.0f);
  EXPECT_EQ(range.y, 20.0f);
}

TEST_F(ProgressionTest, SetToiletIdRaisesANegativeValueToZeroAndLogsTheValuePassedIn) {
  Load();
  Gm().SetToiletId(5);
  Gm().SetToiletId(-3);
  EXPECT_EQ(Toilet(), 0);
  EXPECT_EQ(Display(), "Toilet 0");
  EXPECT_TRUE(LoggedLine("SetToiletId: -3"));
}

// The room's board is written with the counter every time: the first frame, a toilet set, a lap on
// past a normal room, a right turn-back, and a wrong choice back to toilet 0.
TEST_F(ProgressionTest, TheRoomsBoardShowsTheCountersTextAtEveryWrite) {
  Load({.endToiletId = 100});
  struct Step {
    const char* name;
    std::function<void()> act;
    const char* shown;
  };
  const Step steps[] = {
      {"the first frame", [] {}, "Toilet 0"},
      {"a toilet set", [&] { Gm().SetToiletId(7); }, "Toilet 7"},
      {"on past a normal room",
       [&] {
         Gm().hasAnomaly = false;
         Gm().NextToiletReached();
       },
       "Toilet 8"},
      {"back out of an anomaly",
       [&] {
         Gm().hasAnomaly = true;
         Gm().PreviousToiletReached();
       },
       "Toilet 9"},
      {"on past an anomaly",
       [&] {
         Gm().hasAnomaly = true;
         Gm().NextToiletReached();
       },
       "Toilet 0"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(Display(), step.shown);
    EXPECT_EQ(S().textPanelRoom->Text(), step.shown);
  }
  EXPECT_EQ(log.Count(engine::LogType::kError), 0u);
}

// Either board unset: each write of the lap logs it, the other board still shows the lap and the
// run goes on.
TEST_F(ProgressionTest, AnUnsetLapBoardIsALoggedErrorAndTheOtherStillShowsTheLap) {
  struct Case {
    const char* field;
    engine::Ref<engine::TextLabel> GameManager::*unset;
    engine::TextLabel* RunFlowScene::*shown;
  };
  const Case cases[] = {{"_textPanelRoom", &GameManager::_textPanelRoom, &RunFlowScene::textPanel},
                        {"_textPanel", &GameManager::_textPanel, &RunFlowScene::textPanelRoom}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Load();
    const std::size_t before = log.Entries().size();
    Gm().*c.unset = nullptr;
    Gm().hasAnomaly = false;
    Gm().NextToiletReached();
    EXPECT_EQ(Toilet(), 1);
    EXPECT_EQ((S().*c.shown)->Text(), "Toilet 1");
    // Every error since names the unset board.
    const std::string line = "GameManager: " + std::string(c.field) + " is not set";
    int errors = 0;
    for (std::size_t i = before; i < log.Entries().size(); ++i) {
      const auto& entry = log.Entries()[i];
      if (entry.type != engine::LogType::kError) continue;
      ++errors;
      EXPECT_EQ(entry.message, line);
    }
    EXPECT_GE(errors, 1);
  }
}

TEST_F(ProgressionTest, ForcedAnomalyIsOnFromTheStartAndAgainAfterAWrongForwardChoice) {
  Load({.forceTriggerAnomaly = true});
  EXPECT_TRUE(Gm().hasAnomaly);
  EXPECT_EQ(S().switches->SwitchedOn(), std::vector<std::string>{"SkibidiToilet"});

  Gm().PreviousToiletReached();  // right: turning back with an anomaly
  EXPECT_EQ(Toilet(), 1);
  EXPECT_TRUE(Gm().hasAnomaly);
  EXPECT_TRUE(
      LoggedLine("<color=yellow>[DEBUG] Forcing anomaly 'SkibidiToilet' (forceTriggerAnomaly "
                 "enabled)</color>"));
  EXPECT_EQ(Gm().NextFakeRandomIndex(), 0);  // a forced decision reads nothing

  Gm().NextToiletReached();  // wrong: walking on past it
  EXPECT_EQ(Toilet(), 0);
  EXPECT_TRUE(Gm().hasAnomaly);
  EXPECT_TRUE(
      LoggedLine("<color=yellow>[DEBUG] Forcing anomaly 'SkibidiToilet' again after "
                 "restart (forceTriggerAnomaly enabled)</color>"));
  EXPECT_EQ(S().switches->SwitchedOn().back(), "SkibidiToilet");
  EXPECT_EQ(S().switches->calls.back(), "AnomalySkibidiToilet");

  // A wrong backward choice (set up by hand: the forced run always has an anomaly) leaves
  // toilet 0 without one.
  Gm().PreviousToiletReached();
  EXPECT_EQ(Toilet(), 1);
  Gm().hasAnomaly = false;
  S().switches->calls.clear();
  Gm().PreviousToiletReached();
  EXPECT_EQ(Toilet(), 0);
  EXPECT_FALSE(Gm().hasAnomaly);
  EXPECT_TRUE(S().switches->SwitchedOn().empty());
}

TEST_F(ProgressionTest, ForcingTheThirdToiletSkipsToiletOneForcesToiletTwoThenReadsTheList) {
  Load({.forceAnomalyForThirdToilet = true});
  const std::vector<float> list = Gm().FakeRandomList();
  Gm().NextToiletReached();
  EXPECT_EQ(Toilet(), 1);
  EXPECT_FALSE(Gm().hasAnomaly);
  EXPECT_TRUE(
      LoggedLine("<color=yellow>[DEBUG] Skipping anomaly for toilet 1 "
                 "(forceAnomalyForThirdToilet enabled)</color>"));
  Gm().NextToiletReached();
  EXPECT_EQ(Toilet(), 2);
  EXPECT_TRUE(Gm().hasAnomaly);
  EXPECT_TRUE(
      LoggedLine("<color=yellow>[DEBUG] Forcing anomaly 'SkibidiToilet' on third toilet "
                 "(toiletId=2)</color>"));
  EXPECT_EQ(Gm().NextFakeRandomIndex(), 0);
  Gm().PreviousToiletReached();
  EXPECT_EQ(Toilet(), 3);
  EXPECT_EQ(Gm().NextFakeRandomIndex(), 1);
  EXPECT_EQ(Gm().hasAnomaly, list[0] < 0.5f);
}

// Both decision tables, one row each.
struct ExitCase {
  const char* name;
  bool previousExit;
  int toilet;
  bool hasAnomaly;
  int expectedToilet;   // -1: a new toilet, toilet + 1
  const char* message;  // the pop-up text, or empty
  bool endOpened;
};

class DecisionTableTest : public ProgressionTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(DecisionTableTest, MovesTheCounterByTheTable) {
  const ExitCase& c = GetParam();
  Load();
  Gm().SetToiletId(c.toilet);
  Gm().hasAnomaly = c.hasAnomaly;
  if (c.previousExit) {
    Gm().PreviousToiletReached();
  } else {
    Gm().NextToiletReached();
  }
  EXPECT_EQ(Toilet(), c.expectedToilet < 0 ? c.toilet + 1 : c.expectedToilet);
  EXPECT_EQ(S().tutorialMessage->Text(), c.message);
  EXPECT_EQ(S().endCollider->Enabled(), !c.endOpened);
}

INSTANTIATE_TEST_SUITE_P(
    Exits, DecisionTableTest,
    ::testing::Values(ExitCase{"ForwardWithoutAnomaly", false, 3, false, -1, "", false},
                      ExitCase{"ForwardPastAnAnomaly", false, 3, true, 0,
                               "You missed an anomaly previously.", false},
                      ExitCase{"ForwardAtTheLastToilet", false, 15, false, 15, "", true},
                      ExitCase{"ForwardPastAnAnomalyAtTheLastToilet", false, 15, true, 0,
                               "You missed an anomaly previously.", false},
                      ExitCase{"BackFromAnAnomaly", true, 3, true, -1, "", false},
                      ExitCase{"BackFromAnAnomalyAtTheLastToilet", true, 15, true, 15, "", true},
                      ExitCase{"BackWithoutAnomaly", true, 3, false, 0,
                               "There was no anomaly previously.", false},
                      ExitCase{"BackAtToiletZero", true, 0, false, 0, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressionTest, ANewToiletIsResetBeforeItsAnomalyIsSwitchedOn) {
  Load({.forceTriggerAnomaly = true});
  S().switches->calls.clear();
  Gm().PreviousToiletReached();
  // The room reset of the exit, the counter's own reset, the reset that ends the half-turn, then
  // the new toilet's anomaly.
  EXPECT_EQ(S().switches->calls,
            (std::vector<std::string>{"ResetAnomalySkibidiToilet", "ResetAnomalySkibidiToilet",
                                      "ResetAnomalySkibidiToilet", "AnomalySkibidiToilet"}));
}

}  // namespace
}  // namespace run_flow_testing

namespace run_flow_testing {
namespace {

// The generator state whose next draw is Value() == 1 exactly, four draws after the state that
// gives three values of 0.5 or more and then a fourth: the redraw onto the low side then meets
// the top end of the inclusive range.
engine::Random::State StateBeforeATopEndRedraw() {
  constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
  std::uint64_t inverse = kMultiplier;  // Newton's iteration for the inverse modulo 2^64
  for (int i = 0; i < 6; ++i) inverse *= 2 - kMultiplier * inverse;
  // Rotation 0 and the xor-shifted bits 35..58 all ones: the output's top 24 bits are set.
  const std::uint64_t topEnd = ((std::uint64_t{1} << 59) - 1) ^ ((std::uint64_t{1} << 41) - 1);
  for (std::uint64_t increment = 1;; increment += 2) {
    std::uint64_t state = topEnd;
    for (int back = 0; back < 4; ++back) state = (state - increment) * inverse;
    engine::Random::SetState({state, increment});
    bool high = true;
    for (int draw = 0; draw < 4; ++draw) high = high && engine::Random::Value() >= 0.5f;
    if (high && engine::Random::Value() == 1.0f) return {state, increment};
  }
}

TEST_F(ProgressionTest, ARedrawOntoTheLowSideStaysBelowTheHalfAtTheTopEndOfTheRange) {
  engine::SceneManager::AddToBuild("Home", [](engine::Scene&) {});
  LoadScene("Game", [](engine::Scene& scene) { BuildRunFlowScene(scene, {}); });
  engine::Random::SetState(StateBeforeATopEndRedraw());
  Tick();  // the first frame builds the list
  const std::vector<float>& list = Gm().FakeRandomList();
  ASSERT_GE(list[0], 0.5f);
  ASSERT_GE(list[1], 0.5f);
  ASSERT_GE(list[2], 0.5f);
  EXPECT_LT(list[3], 0.5f);
  EXPECT_FLOAT_EQ(list[3], 0.5f);  // as close to the half as a float below it gets
}

}  // namespace
}  // namespace run_flow_testing

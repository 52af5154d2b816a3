// A practice lap, asked for as the command line asks (the title screen then goes straight into
// it): the restroom with the chosen anomaly on, or the normal room, the player at the room's
// entrance looking in; its laps count toward nothing, and each exit gives the same lap again.
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/run_events/run_events.h"
#include "game/run_flow/anomaly_log.h"
#include "game/run_flow/practice_lap.h"
#include "game/shell/anomaly_log_view.h"
#include "scenes/route/lap_route.h"
#include "tests/scenes/game_fixture.h"

namespace scenes_testing {
namespace {

using L = GameLayout;

class PracticeTest : public GameTest {
 protected:
  PracticeTest() { RunEvents::Subscribe(this, &PracticeTest::OnLap); }
  ~PracticeTest() override {
    RunEvents::UnsubscribeAll(this);
    PracticeLap::Clear();
  }

  // As `--anomaly name` does: asked for, then the title screen, which hands over to the game.
  void Practise(const std::string& name) {
    const std::optional<std::string> anomaly = PracticeLap::Parse(name);
    ASSERT_TRUE(anomaly.has_value()) << name;
    PracticeLap::Request(*anomaly);
    Load(0);
    Tick();
    ASSERT_EQ(engine::SceneManager::GetActiveScene().Name(), L::kSceneName);
  }

  void OnLap(const LapJudged& lap) { laps.push_back(lap); }

  // Walks `route` until a lap is judged.
  bool WalkUntilJudged(const std::vector<engine::Vector3>& route) {
    const std::size_t before = laps.size();
    const auto judged = [&] { return laps.size() > before; };
    for (const engine::Vector3 point : route) {
      WalkTo(point, scenes::LapRoute::kReachRadius, 20.0f, judged);
      if (judged()) return true;
    }
    return judged();
  }
  std::vector<LapJudged> laps;
};

std::vector<std::string> PracticeNames() {
  std::vector<std::string> names{std::string(PracticeLap::kNone)};
  for (int i = 0; i < AnomaliesManager::kAnomalyTypeCount; ++i) {
    names.emplace_back(
        AnomaliesManager::AnomalyTypeName(static_cast<AnomaliesManager::AnomalyType>(i)));
  }
  return names;
}

class PracticeStartTest : public PracticeTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(PracticeStartTest, ShowsTheAnomalyFromTheRoomsEntranceAtToiletZero) {
  const std::string name = GetParam();
  const bool none = name == PracticeLap::kNone;
  Practise(name);
  EXPECT_EQ(Anomalies().AnomalyOn(), none ? "" : name);
  EXPECT_EQ(Game().hasAnomaly, !none);
  EXPECT_EQ(ToiletId(), 0);
  EXPECT_EQ(LogCount("Practice lap: " + name), 1);
  const engine::Vector3 p = PlayerPosition();
  EXPECT_NEAR(p.x, L::kEntranceDoorX, 0.05f);
  EXPECT_NEAR(p.z, L::kRoomMin.y + 0.5f, 0.05f);
  const float yaw = PlayerYaw();
  EXPECT_LT(std::min(yaw, 360.0f - yaw), 1.0f) << "looking up the room, not " << yaw;
}

INSTANTIATE_TEST_SUITE_P(Names, PracticeStartTest, ::testing::ValuesIn(PracticeNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

TEST(PracticeNames, AreNoneAndTheMembersExactly) {
  EXPECT_EQ(PracticeLap::Parse("none"), std::string());
  EXPECT_EQ(PracticeLap::Parse("SkibidiToilet"), std::string("SkibidiToilet"));
  for (const char* wrong : {"", "None", "skibiditoilet", "MessageGreatGame", "NpcPee", "Toilet"}) {
    EXPECT_FALSE(PracticeLap::Parse(wrong).has_value()) << wrong;
  }
  EXPECT_EQ(PracticeLap::Names().rfind("none, Arrows, DoublePoo, ", 0), 0u);
  EXPECT_TRUE(PracticeLap::Names().ends_with(", PooOnSwitch, MiddleFinger"));
}

// Turning back at the anomaly, then walking on past it: both laps are practice, the counter
// stays, no help shows, the log records nothing, and the anomaly is on again each time.
TEST_F(PracticeTest, ItsLapsCountTowardNothingAndGiveTheSameLapAgain) {
  Practise("Soap");
  using scenes::LapRoute;
  // From the door back into the corridor, then out through the entrance's volume.
  ASSERT_TRUE(WalkUntilJudged(
      {LapRoute::OnThroughTheRestroom().front(), LapRoute::BackThroughTheEntrance().back()}));
  ASSERT_TRUE(WalkUntilJudged(LapRoute::OnThroughTheRestroom()));
  ASSERT_EQ(laps.size(), 2u);
  EXPECT_TRUE(laps[0].practice && laps[0].turnedBack && laps[0].Right());
  EXPECT_TRUE(laps[1].practice && !laps[1].turnedBack && !laps[1].Right());
  EXPECT_EQ(laps[1].anomaly, "Soap");
  EXPECT_EQ(ToiletId(), 0);
  EXPECT_EQ(Anomalies().AnomalyOn(), "Soap");
  EXPECT_TRUE(Game().hasAnomaly);
  EXPECT_TRUE(AnomalyLog::Load().Empty());
  EXPECT_EQ(LogCount("RestartFromBegining"), 0);
}

// Back on the title screen the practice is over: Play starts a run.
TEST_F(PracticeTest, TheTitleScreenEndsIt) {
  Practise("none");
  Load(0);
  EXPECT_FALSE(PracticeLap::Current().has_value());
  LoadGame();
  EXPECT_EQ(LogCount("Practice lap: none"), 1);
  EXPECT_EQ(Anomalies().AnomalyOn(), "");
}

}  // namespace
}  // namespace scenes_testing

namespace scenes_testing {
namespace {

AnomalyLogView& LogView() {
  return *engine::SceneManager::GetActiveScene().FindFirstObjectByType<AnomalyLogView>();
}

// The anomaly log on the title screen picks among the anomalies found and shows one again.
TEST_F(PracticeTest, TheTitleScreensLogPicksAFoundAnomalyAndPractisesIt) {
  Load(0);
  EXPECT_TRUE(LogView().Found().empty());
  EXPECT_FALSE(LogView().practiceRow->ActiveSelf()) << "nothing found, nothing to pick";

  AnomalyLog::RecordFound("Soap");
  AnomalyLog::RecordMissed("Arrows");
  AnomalyLog::RecordFound("DoublePoo");
  Load(0);
  AnomalyLogView& view = LogView();
  using T = AnomaliesManager::AnomalyType;
  EXPECT_EQ(view.Found(), (std::vector<T>{T::DoublePoo, T::Soap}));
  EXPECT_TRUE(view.practiceRow->ActiveSelf());
  EXPECT_EQ(view.practiceName->Text(), AnomalyLog::DisplayName(T::DoublePoo));
  view.PickNext();
  EXPECT_EQ(view.Picked(), T::Soap);
  view.PickNext();
  EXPECT_EQ(view.Picked(), T::DoublePoo) << "round the list";
  view.PickPrevious();
  EXPECT_EQ(view.practiceName->Text(), AnomalyLog::DisplayName(T::Soap));

  view.PracticePicked();
  Tick(2);  // the game scene replaces the title at the end of the first, and starts in the next
  ASSERT_EQ(engine::SceneManager::GetActiveScene().Name(), L::kSceneName);
  EXPECT_EQ(Anomalies().AnomalyOn(), "Soap");
  EXPECT_EQ(LogCount("Practice lap: Soap"), 1);
}

}  // namespace
}  // namespace scenes_testing

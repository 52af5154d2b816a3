/*
 * Checks how an anomaly name becomes a switch operation: TriggerAnomaly puts "Anomaly" before the
 * name, and ResetCurrentAnomaly puts "ResetAnomaly" before the name triggered last. The tests
 * follow that remembered name through repeated resets, a new initialization and names that match
 * no operation. They also check that triggering by name leaves the lottery's bag alone, unlike a
 * random draw.
 */
#include "tests/game/anomalies_manager/anomalies_fixture.h"
#include "tests/support/case_name.h"

namespace anomalies_testing {
namespace {

TEST_F(AnomaliesManagerTest, TriggerAnomalyDispatchesItsSwitchOnByNameAndLeavesTheBag) {
  RecordingManager& recorder = AddRecorder();
  manager.InitializeAnomalies();
  // A copy, taken after the shuffle, so the order of the bag can be compared at the end as well as
  // its contents.
  const std::vector<AnomalyType> bag = manager._currentPool;
  recorder.calls.clear();
  log.Clear();

  // PooInMirror has difficulty 0 and is never in the pool, but it can still be switched on by
  // name.
  manager.TriggerAnomaly("PooInMirror");
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"AnomalyPooInMirror"});
  EXPECT_TRUE(Logged(engine::LogType::kLog, TriggeringLine("PooInMirror")));

  manager.ResetCurrentAnomaly();
  EXPECT_EQ(recorder.calls,
            (std::vector<std::string>{"AnomalyPooInMirror", "ResetAnomalyPooInMirror"}));

  // A forced pooled anomaly stays in the bag too.
  manager.TriggerAnomaly("Soap");
  EXPECT_EQ(manager._currentPool, bag);
  EXPECT_EQ(log.Count(engine::LogType::kError), 0u);
}

TEST_F(AnomaliesManagerTest, ResetCurrentAnomalyBeforeAnyTriggerDoesNothing) {
  RecordingManager& recorder = AddRecorder();
  manager.ResetCurrentAnomaly();
  manager.ResetCurrentAnomaly();
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AnomaliesManagerTest, ResetCurrentAnomalyRepeatsTheLastSwitchOffEachTime) {
  RecordingManager& recorder = AddRecorder();
  manager.TriggerAnomaly("Arrows");
  manager.TriggerAnomaly("QRCode");
  recorder.calls.clear();

  manager.ResetCurrentAnomaly();
  manager.ResetCurrentAnomaly();
  // Arrows does not appear: the manager remembers one name, and the second trigger replaced it.
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"ResetAnomalyQRCode", "ResetAnomalyQRCode"}));
}

// What the anomaly log names at a lap's end: the anomaly on, none once it is switched off, by
// the last one's switch-off or by the switch-off of them all.
TEST_F(AnomaliesManagerTest, TheAnomalyOnIsTheLastOneSwitchedOnUntilASwitchOff) {
  manager.InitializeAnomalies();
  EXPECT_EQ(manager.AnomalyOn(), "");
  manager.TriggerAnomaly("Arrows");
  manager.TriggerAnomaly("QRCode");
  EXPECT_EQ(manager.AnomalyOn(), "QRCode");
  manager.ResetCurrentAnomaly();
  EXPECT_EQ(manager.AnomalyOn(), "");
  manager.TriggerAnomaly("Soap");
  manager.InitializeAnomalies();
  EXPECT_EQ(manager.AnomalyOn(), "") << "a new pool starts with every anomaly off";
}

// A name without a switch pair: names are exact, and the operation names themselves are no
// anomaly names.
class MissingOperationTest : public AnomaliesManagerTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(MissingOperationTest, IsReportedAndStillBecomesTheCurrentAnomaly) {
  const std::string name = GetParam();
  // Arrows is in the bag while one case triggers "arrows", so a match that ignored case and
  // removed it would show.
  manager._currentPool = {AnomalyType::Arrows, AnomalyType::Soap};

  manager.TriggerAnomaly(name);
  // For "arrows" the missing operation is Anomalyarrows here and ResetAnomalyarrows after the
  // reset below.
  EXPECT_EQ(log.Messages(engine::LogType::kError),
            std::vector<std::string>{NoReceiver("Anomaly" + name)});
  EXPECT_TRUE(Logged(engine::LogType::kLog, TriggeringLine(name)));
  EXPECT_EQ(manager._currentPool,
            (std::vector<AnomalyType>{AnomalyType::Arrows, AnomalyType::Soap}));
  // The two entries are the trace and the error. Initialization is not run in this test, so it
  // adds no lines to the count.
  EXPECT_EQ(log.Entries().size(), 2u);

  log.Clear();
  manager.ResetCurrentAnomaly();
  EXPECT_EQ(log.Messages(engine::LogType::kError),
            std::vector<std::string>{NoReceiver("ResetAnomaly" + name)});
}

INSTANTIATE_TEST_SUITE_P(Names, MissingOperationTest,
                         ::testing::Values("arrows", "NPCPee", "AnomalyArrows", "NotAnAnomaly"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Test names may hold only letters, digits and underscores. These
                           // values are all letters and can be used unchanged; one with a space
                           // would have to be converted first.
                           return std::string(info.param);
                         });

}  // namespace
}  // namespace anomalies_testing

/*
 * Runs the manager through whole sequences and edge cases: a full bag of random draws, missing
 * references, a prop that throws, and the order of steps within a reset. The scene, the room, the
 * manager and the captured log come from the shared fixture. Tests clear the log just before the
 * step whose messages they judge, and room state is compared through Snapshot and Differences.
 */
#include <set>

#include "engine/media/audio_source.h"
#include "engine/media/renderer.h"
#include "engine/tween/tween.h"
#include "game/anomalies/coin_in_urinal.h"
#include "game/anomalies/fire_sprinkler_system.h"
#include "game/anomalies/pt_door.h"
#include "game/anomalies/tralalero_tralala.h"
#include "game/anomalies/trashes.h"
#include "tests/game/anomalies_manager/anomalies_fixture.h"

namespace anomalies_testing {
namespace {

// A whole bag, as a run uses it: each draw switches its anomaly on, the player walks about for a
// while, and the toilet's reset switches it off again.
class WholeBagTest : public AnomaliesManagerTest,
                     public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(WholeBagTest, EveryDrawSwitchesOnAndOffWithACleanLogAndLeavesTheNormalRoom) {
  // Seeded before the manager is initialised or draws anything, so that a failing order can be
  // repeated from its seed.
  engine::Random::InitState(GetParam());
  manager.InitializeAnomalies();
  Tick();
  // Taken one frame after the reset, so that work put off to the next frame is done before the
  // room serves as the reference.
  const auto normal = Snapshot(scene);
  EXPECT_TRUE(LogIsClean());

  std::set<std::string> drawn;
  for (int draw = 0; draw < 34; ++draw) {
    log.Clear();
    manager.TriggerRandomAnomaly();
    const std::string line = log.Messages(engine::LogType::kLog).at(1);
    const std::string prefix = "<color=green>Triggering anomaly: ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    // Cuts the name out from between the prefix and the 8 characters of the closing colour tag,
    // leaving for example "Soap".
    const std::string name = line.substr(prefix.size(), line.size() - prefix.size() - 8);
    // The insertion reports false for a name already in the set, so a repeated draw fails at once
    // and by name.
    EXPECT_TRUE(drawn.insert(name).second) << name;
    Advance(0.5f);
    manager.ResetCurrentAnomaly();
    Tick();
    EXPECT_TRUE(LogIsClean()) << name;
    EXPECT_EQ(Differences(normal, Snapshot(scene)), std::vector<std::string>{}) << name;
  }
  EXPECT_EQ(drawn.size(), 34u);
  // The 35th draw meets an empty bag. Comparing the whole list proves that this line is the only
  // one logged at that level, so no anomaly was announced.
  log.Clear();
  manager.TriggerRandomAnomaly();
  EXPECT_EQ(log.Messages(engine::LogType::kLog),
            std::vector<std::string>{"Plus d'anomalies dans le sac !"});
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeBagTest, ::testing::Values(5u, 314u, 2718u));

TEST_F(AnomaliesManagerTest, SquidGameWalksOnlyTheLooksThereAreAndSilencesThePlayingKazoo) {
  // One anomaly look for two meshes: the second mesh keeps its own.
  manager._squidGameMaterials.resize(1);
  manager.TriggerAnomaly("SquidGame");
  const auto& meshes = manager._npcMeshRenderer;
  EXPECT_EQ(meshes[0]->SharedMaterial(), room.squidLooks[0]);
  EXPECT_EQ(meshes[1]->SharedMaterial(), room.npcLooks[1]);
  // The switch-on only shows the kazoo, so the test plays it itself. The assertion after it makes
  // sure that the later silence comes from the reset.
  room.kazoo->Play();
  ASSERT_TRUE(room.kazoo->IsPlaying());

  manager.ResetCurrentAnomaly();
  EXPECT_EQ(meshes[0]->SharedMaterial(), room.npcLooks[0]);
  EXPECT_EQ(meshes[1]->SharedMaterial(), room.npcLooks[1]);
  EXPECT_FALSE(room.kazoo->IsPlaying());
  EXPECT_FALSE(room.kazoo->gameObject().ActiveSelf());
  EXPECT_TRUE(LogIsClean());
}

// A manager whose scene set nothing: every operation reports what it misses and goes on.
TEST_F(AnomaliesManagerTest, UnsetReferencesAreReportedOneByOneAndNothingElseHappens) {
  engine::GameObject& bare = Create("BareManager");
  auto& unwired = bare.AddComponent<AnomaliesManager>();
  // Two empty entries make the loops over the meshes meet unset renderers instead of ending at
  // once on an empty list.
  unwired._npcMeshRenderer.resize(2);
  log.Clear();
  for (const std::string& name : AnomaliesManager::SwitchOperationNames()) {
    // True means that the name was recognised, even if each reference behind it is missing.
    EXPECT_TRUE(unwired.RunSwitchOperation(name)) << name;
  }
  const std::vector<std::string> errors = log.Messages(engine::LogType::kError);
  EXPECT_FALSE(errors.empty());
  for (const std::string& error : errors) {
    // The prefix shows that the manager noticed the gap itself, and that the error did not come
    // from an access that failed deeper down.
    EXPECT_EQ(error.rfind("AnomaliesManager: ", 0), 0u) << error;
  }
  EXPECT_TRUE(Logged(engine::LogType::kError, "AnomaliesManager: _arrows is not set"));
  EXPECT_TRUE(Logged(engine::LogType::kError, "AnomaliesManager: _bigMessage is not set"));
  EXPECT_EQ(log.Count(engine::LogType::kWarning), 0u);
}

// A prop that fails in its own step (the shark's prop without its shark) costs that switch and a
// logged error; the caller goes on, as with any engine step.
TEST_F(AnomaliesManagerTest, AFaultInsideASwitchIsLoggedAndEndsOnlyThatSwitch) {
  engine::GameObject& bare = Create("BareManager");
  auto& unwired = bare.AddComponent<AnomaliesManager>();
  engine::GameObject& prop = Create("Tralalero Without Shark");
  prop.AddComponent<TralaleroTralala>();
  // The manager's own reference is set, so its check passes and the fault arises inside the prop.
  unwired._tralaleroTralala = prop;
  log.Clear();
  EXPECT_NO_THROW(unwired.TriggerAnomaly("TralaleroTralala"));
  // The anomaly counts as on although its switch failed, so the reset below has something to
  // switch off and must get through too.
  EXPECT_EQ(unwired.AnomalyOn(), "TralaleroTralala");
  EXPECT_TRUE(Logged(engine::LogType::kLog, "Tralalero Tralala Anomaly triggered"));
  EXPECT_EQ(log.Count(engine::LogType::kError), 1u);
  EXPECT_NO_THROW(unwired.ResetCurrentAnomaly());
}

// Records, when the prop's object is switched off, whether the prop had been reset already.
class SwitchOffProbe : public engine::ScriptBehaviour {
 public:
  std::function<bool()> isReset;
  // Gets one entry per switch-off, so comparing it with a one-element list also proves that the
  // object went off exactly once.
  std::vector<bool> resetBeforeOff;
  void OnDisable() override { resetBeforeOff.push_back(isReset()); }
};

TEST_F(AnomaliesManagerTest, OnlyTheSprinklerIsResetBeforeItsObjectGoesOff) {
  manager.InitializeAnomalies();
  Tick();
  struct Case {
    const char* name;
    engine::GameObject* object;
    std::function<void()> show;
    std::function<bool()> isReset;
    bool resetFirst;
  };
  Restroom& r = room;
  // Each case needs a show that leaves something to reset, or isReset would be true from the
  // start. Trashes is judged by its first bag, which counts as reset once it is marked for
  // destruction.
  const std::vector<Case> cases{
      {"FireSprinklerSystem", &r.sprinkler->gameObject(), [&r] { r.sprinkler->Activate(); },
       [&r] { return !r.sprinkler->IsActive(); }, true},
      {"CoinInUrinal", &r.coin->gameObject(), [&r] { r.coin->StartCoinInUrinal(); },
       [&r] { return !r.coin->IsPlaying(); }, false},
      {"PTDoor", &r.ptDoor->gameObject(), [&r] { r.ptDoor->Play(); },
       [&r] { return !r.ptDoor->HasPlayed(); }, false},
      {"Trashes", &r.trashes->gameObject(), [&r] { r.trashes->Spawn10Trashes(); },
       [&r] { return r.trashContainer->Children().front()->gameObject().IsDestroyRequested(); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Added while the prop is still off, so the only switch-off the probe sees is the one made by
    // the reset.
    auto& probe = c.object->AddComponent<SwitchOffProbe>();
    probe.isReset = c.isReset;
    manager.TriggerAnomaly(c.name);
    Tick();
    c.show();
    Tick();
    manager.ResetCurrentAnomaly();
    EXPECT_EQ(probe.resetBeforeOff, std::vector<bool>{c.resetFirst});
    Tick();
  }
  EXPECT_TRUE(LogIsClean());
}

}  // namespace
}  // namespace anomalies_testing

// The player's trigger table: what entering a tagged volume does.
#include <gtest/gtest.h>

#include "controller/move/core/player.h"
#include "engine/input/key_code.h"
#include "engine/media/particle_system.h"
#include "game/anomalies/big_hand_dryer.h"
#include "game/anomalies/hand_dryer.h"
#include "game/anomalies/npc_hidden.h"
#include "tests/game/run_flow/run_flow_test.h"

namespace run_flow_testing {
namespace {

using engine::KeyCode;

// Tests reach the trigger handler in two ways: by walking the player through the scene's own
// volumes with keys, or by making a tagged volume and handing it straight to the handler with
// Enter().
class TriggerTest : public RunFlowTest {
 protected:
  // The half second lets the capsule settle on the floor before a test moves it. The error count
  // is taken last, so errors logged while loading are not charged to the test.
  void SetUp() override {
    Load();
    Advance(0.5f);
    errorsBefore = log.Count(engine::LogType::kError);
  }
  std::size_t errorsBefore = 0;
  // The tag doubles as the object's name, but the tag is what the trigger table goes by.
  engine::BoxCollider& Volume(const std::string& tag, engine::Vector3 at) {
    engine::GameObject& object = Create(tag);
    object.SetTag(tag);
    object.transform().SetPosition(at);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    return box;
  }
  // Ticks while the condition holds, at most 10 s; false if it still holds then.
  template <class F>
  bool TickWhile(F condition) {
    for (int frame = 0; frame < 600 && condition(); ++frame) Tick();
    return !condition();
  }
  // Calls the handler without any contact in the physics, so where the volume stands does not
  // matter and it can be entered twice without being left in between.
  void Enter(engine::Collider& volume) { S().playerGameplay->OnTriggerEnter(volume); }
};

// The volume spans z 12 to 13. The player walks on to 13.5, back to 11 and forward to 13.5 again,
// crossing it completely each time.
TEST_F(TriggerTest, TheCharactersVolumeStartsItOncePerLap) {
  systems.Input().PressKey(KeyCode::kW);
  ASSERT_TRUE(TickWhile(
      [&] { return S().player->transform().Position().z < Layout::kNpcTriggerZ + 1.0f; }));
  systems.Input().ReleaseKey(KeyCode::kW);
  // Entering switches the volume off, which is what keeps the second crossing from starting the
  // character again.
  EXPECT_FALSE(S().npcTrigger->Enabled());
  EXPECT_TRUE(S().toiletFlush->IsPlaying());
  Advance(0.5f);
  // The flush sound starts with the character, so its playing position shows a second start: a
  // restart would set it back to zero.
  const float flushTime = S().toiletFlush->Time();

  // Back across it and forward again in the same lap: no second start.
  systems.Input().PressKey(KeyCode::kS);
  ASSERT_TRUE(TickWhile(
      [&] { return S().player->transform().Position().z > Layout::kNpcTriggerZ - 1.5f; }));
  systems.Input().ReleaseKey(KeyCode::kS);
  systems.Input().PressKey(KeyCode::kW);
  ASSERT_TRUE(TickWhile(
      [&] { return S().player->transform().Position().z < Layout::kNpcTriggerZ + 1.0f; }));
  systems.Input().ReleaseKey(KeyCode::kW);
  EXPECT_GT(S().toiletFlush->Time(), flushTime);  // never restarted

  // The reset between laps is what arms the volume again.
  Gm().ResetToilet();  // the next lap
  EXPECT_TRUE(S().npcTrigger->Enabled());
}

TEST_F(TriggerTest, APooSoundIsNotRestartedWhileItPlays) {
  engine::BoxCollider& fart = Volume("FartTrigger", {3, 1, 3});
  auto& sound = fart.gameObject().AddComponent<engine::AudioSource>();
  // Otherwise the sound could start by itself, and the test could not tell that from a start by
  // the trigger.
  sound.SetPlayOnAwake(false);
  sound.SetClip(SilentClip("Fart", 2.0f));
  Enter(fart);
  EXPECT_TRUE(LoggedLine("Player collided with PooTrigger"));
  EXPECT_TRUE(sound.IsPlaying());
  // One second into the 2 s clip. A restart at the second entry would put the position back to 0,
  // and the clip would still be playing 1.1 s later; left alone, it has ended by then.
  Advance(1.0f);
  Enter(fart);
  EXPECT_GT(sound.Time(), 0.9f);
  Advance(1.1f);
  EXPECT_FALSE(sound.IsPlaying());
  Enter(fart);
  EXPECT_TRUE(sound.IsPlaying());
}

// The pull takes about 0.3 s, during which the player script is off but the capsule stays on. The
// second entry comes at 0.15 s, so the two pulls would end at different moments, and the test
// checks that only the later one returns the controls.
TEST_F(TriggerTest, TheBigHandDryerPullsThePlayerToItsTargetWithTheControlsOff) {
  engine::BoxCollider& volume = Volume("BigHandDryerTrigger", {-3, 1, 8});
  auto& dryer = volume.gameObject().AddComponent<BigHandDryer>();
  dryer._particleSystem = volume.gameObject().AddComponent<engine::ParticleSystem>();
  volume.gameObject().AddComponent<engine::AudioSource>().SetClip(SilentClip("Dryer", 3.0f));
  volume.gameObject().AddComponent<HandDryer>();
  engine::GameObject& target = Create("DryerTarget");
  target.transform().SetPosition({-2.0f, 1.0f, 8.0f});
  dryer.target = target;

  const engine::Vector3 start = S().player->transform().Position();
  Enter(volume);
  EXPECT_TRUE(LoggedLine("Player collided with BigHandDryerTrigger"));
  EXPECT_FALSE(S().playerController->Enabled());
  EXPECT_TRUE(S().capsule->Enabled());
  Advance(0.15f);
  // Ease-in-sine: less than half way at half time.
  const float covered = engine::Vector3::Distance(start, S().player->transform().Position()) /
                        engine::Vector3::Distance(start, target.transform().Position());
  // The curve gives 1 - cos(45 degrees), about 0.29, at half time; a linear pull would give 0.5
  // and fail the upper bound.
  EXPECT_GT(covered, 0.05f);
  EXPECT_LT(covered, 0.45f);

  Enter(volume);  // a second pull kills the first; the second gives the controls back
  // 0.35 s after the first entry, when the first pull would have finished and switched the
  // controls back on, had it not been killed.
  Advance(0.2f);
  EXPECT_FALSE(S().playerController->Enabled());
  Advance(0.15f);
  EXPECT_TRUE(S().playerController->Enabled());
  EXPECT_LT(
      engine::Vector3::Distance(S().player->transform().Position(), target.transform().Position()),
      0.05f);
}

// The character sits on a different object from the volume, so the handler has to find it in the
// scene. Its animator begins switched off, because its coming on is the sign that the character
// was started.
TEST_F(TriggerTest, TheHiddenCharactersVolumeStartsTheScenesFirstHiddenCharacter) {
  engine::GameObject& hidden = Create("HiddenCharacter");
  hidden.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
  auto& animator = hidden.AddComponent<engine::Animator>();
  animator.SetEnabled(false);
  hidden.AddComponent<NPCHidden>();
  engine::BoxCollider& volume = Volume("NPCHiddenTrigger", {3, 1, 3});  // no NPCHidden of its own
  Enter(volume);
  EXPECT_TRUE(LoggedLine("Player collided with NPCHiddenTrigger"));
  EXPECT_FALSE(volume.Enabled());
  EXPECT_TRUE(animator.Enabled());
}

// Compares the whole log length, so a collision line or an error would fail it.
// "PrivateDoorTrigger" is a tag the scene does use, on a waypoint of the walking character, yet it
// has no row in the player's table.
TEST_F(TriggerTest, AVolumeWithAnyOtherTagIsIgnored) {
  const std::size_t lines = log.Entries().size();
  Enter(Volume("Untagged", {3, 1, 3}));
  Enter(Volume("PrivateDoorTrigger", {3, 1, 3}));
  EXPECT_EQ(log.Entries().size(), lines);
  EXPECT_EQ(Toilet(), 0);
}

TEST_F(TriggerTest, AVolumeWithoutItsPropIsALoggedErrorNotACrash) {
  engine::BoxCollider& volume = Volume("SoapTrigger", {3, 1, 3});
  // The guard turns the failure inside the handler into one logged error, so the test can go on.
  // The collision line is expected as well, which means it is logged before the missing prop is
  // needed.
  engine::CallGuarded(*S().playerGameplay, "OnTriggerEnter", [&] { Enter(volume); });
  EXPECT_TRUE(LoggedLine("Player collided with SoapTrigger"));
  EXPECT_EQ(log.Count(engine::LogType::kError), errorsBefore + 1);
}

// The tags in the order they are tested, each with the name its collision is logged with.
TEST(TriggerTable, TestsTheTwentyOneTagsInOrderWithTheirLogNames) {
  // The vectors are compared element by element, so moving a row fails the test just as a changed
  // name does. Log names do not always follow the tags: "HandDryerTrigger" is logged as
  // "ToiletTrigger" and "FartTrigger" as "PooTrigger". A new trigger needs its row here at the
  // same position.
  const std::vector<std::pair<std::string, std::string>> expected{
      {"NPCWalkerTrigger", ""},
      {"PreviousTrigger", "PreviousTrigger"},
      {"NextTrigger", "NextTrigger"},
      {"HandDryerTrigger", "ToiletTrigger"},
      {"BigHandDryerTrigger", "BigHandDryerTrigger"},
      {"FartTrigger", "PooTrigger"},
      {"SoapTrigger", "SoapTrigger"},
      {"DiarrheaTrigger", "DiarrheaTrigger"},
      {"TungTungTungSahurTrigger", "TungTungTungSahurTrigger"},
      {"CoinInUrinalTrigger", "CoinInUrinalTrigger"},
      {"EndTrigger", "EndTrigger"},
      {"NPCHiddenTrigger", "NPCHiddenTrigger"},
      {"HoleInToiletTrigger", "HoleInToiletTrigger"},
      {"SkibidiToiletTrigger", "SkibidiToiletTrigger"},
      {"TrashesTrigger", "TrashesTrigger"},
      {"BigToiletPapersTrigger", "BigToiletPapersTrigger"},
      {"FireSprinklerSystemTrigger", "FireSprinklerSystemTrigger"},
      {"TralaleroTralalaTrigger", ""},
      {"PTDoorTrigger", "PTDoorTrigger"},
      {"MiddleFingerTrigger", ""},
      {"FlamethrowerTrigger", ""},
  };
  // Copied into pairs of strings, so the comparison is by text and a mismatch can be printed.
  std::vector<std::pair<std::string, std::string>> table;
  for (const PlayerGameplay::Trigger& t : PlayerGameplay::Triggers()) {
    table.emplace_back(t.tag, t.log);
  }
  EXPECT_EQ(table, expected);
}

}  // namespace
}  // namespace run_flow_testing

/*
 * Puts ten kinds of anomaly prop through their life in small scenes and checks what can be
 * observed: active objects, sounds, particles, tweens, poses, log lines and vibrations. A fixture
 * per prop builds the scene, sets the prop's references and keeps raw pointers to the parts, which
 * the scene owns. The tests then arm or start the prop, move the clock frame by frame, and stop or
 * reset it. Clip lengths matter, because several effects end with their sound. Many tests first
 * disturb a value that the prop must restore, so that doing nothing cannot pass.
 */
#include <algorithm>

#include "engine/core/platform.h"
#include "engine/physics/rigidbody.h"
#include "game/anomalies/anomaly_tutorial.h"
#include "game/anomalies/big_hand_dryer.h"
#include "game/anomalies/big_toilet_papers.h"
#include "game/anomalies/coin_in_urinal.h"
#include "game/anomalies/diarrhea.h"
#include "game/anomalies/fire_sprinkler_system.h"
#include "game/anomalies/hand_dryer.h"
#include "game/anomalies/infinite_pee.h"
#include "game/anomalies/soap.h"
#include "game/anomalies/trashes.h"
#include "tests/game/anomalies/props_fixture.h"

namespace props_testing {
namespace {

using engine::GameObject;
using engine::Tween;
using engine::Vector3;

// One length covers the three axes, so a single tolerance serves for positions, angles and scales.
float Distance(Vector3 a, Vector3 b) {
  return (a - b).Magnitude();
}

// --- Diarrhea

class DiarrheaTest : public PropTest {
 protected:
  // The 29 s clip is still sounding when the explosion comes, between 28.4 and 28.6 s. The
  // explosion object is made inactive, so its active flag tells whether the blast has happened.
  DiarrheaTest() {
    Build([this](engine::Scene& scene) {
      GameObject& object = Make(scene, "Diarrhea");
      object.transform().SetLocalPosition({4, 0, -1});
      audio = &Audio(object, 29.0f);
      prop = &object.AddComponent<Diarrhea>();
      explosion = &Make(scene, "Explosion", nullptr, false);
      prop->_explosionFx = *explosion;
      prop->_explosionSfx = Clip("boom", 1.0f);
    });
  }

  // Runs for `seconds` and gives the times at which a new shake began.
  std::vector<float> ShakeTimes(float seconds, float& clock) {
    std::vector<float> times;
    // The handle held on entry is the baseline, so a shake already under way is not counted again.
    // The method relies on the handle changing when a new shake begins.
    engine::TweenHandle last = prop->CurrentShake();
    // The clock belongs to the caller and is carried on, so successive calls measure along one
    // timeline: 28.4 s and then 0.2 s end near 28.6, not at 0.2.
    const float end = clock + seconds;
    while (clock < end) {
      Tick();
      clock += kFrame;
      if (prop->CurrentShake() != last) {
        // The time is taken after the tick, so a start is noted at the end of the frame in which
        // it was seen, slightly after its planned moment.
        times.push_back(clock);
        last = prop->CurrentShake();
      }
    }
    return times;
  }

  Diarrhea* prop = nullptr;
  GameObject* explosion = nullptr;
  engine::AudioSource* audio = nullptr;
};

TEST_F(DiarrheaTest, ThirteenShakesThenTheExplosion) {
  prop->StartDiarrhea();
  EXPECT_TRUE(Logged(engine::LogType::kLog, "Diarrhea started"));
  EXPECT_TRUE(audio->IsPlaying());
  EXPECT_EQ(Tween::ActiveCount(&prop->gameObject()), 14);  // 13 shakes and the explosion

  float clock = 0.0f;
  // The run is split just before the explosion is due: it must still be hidden at 28.4 s and be
  // showing 0.2 s later. The shake times of both parts are then joined and compared as one list.
  const std::vector<float> times = ShakeTimes(28.4f, clock);
  EXPECT_FALSE(explosion->ActiveSelf());
  const std::vector<float> rest = ShakeTimes(0.2f, clock);
  std::vector<float> all = times;
  all.insert(all.end(), rest.begin(), rest.end());
  // Stops the test on a wrong count, since the loop below indexes the expected times by the
  // position in the measured ones.
  ASSERT_EQ(all.size(), Diarrhea::kShakeTimes.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    // A start can be seen up to a frame late, and the summed clock drifts a little; one and a half
    // frames allow for both.
    EXPECT_NEAR(all[i], Diarrhea::kShakeTimes[i], 1.5f * kFrame) << i;
  }
  EXPECT_TRUE(explosion->ActiveSelf());
  EXPECT_EQ(audio->PlayingOneShotCount(), 1);

  // The last shake settles back where the cubicle stood.
  Advance(1.1f);
  EXPECT_LT(Distance(prop->transform().LocalPosition(), {4, 0, -1}), 1e-5f);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(DiarrheaTest, StopAt20SecondsCancelsTheLaterShakesAndTheExplosion) {
  prop->StartDiarrhea();
  float clock = 0.0f;
  const std::vector<float> before = ShakeTimes(20.0f, clock);
  // Seven of the thirteen shakes have begun by now, so six and the explosion are still waiting to
  // be cancelled.
  EXPECT_EQ(before.size(), 7u);  // 4.8 .. 16.5

  prop->StopDiarrhea();
  EXPECT_EQ(Tween::ActiveCount(), 0);
  EXPECT_FALSE(audio->IsPlaying());
  // Ten more seconds take the clock to 30, past the moment when the explosion would have come, so
  // an uncancelled tween would show itself here.
  const std::vector<float> after = ShakeTimes(10.0f, clock);
  EXPECT_TRUE(after.empty());
  EXPECT_FALSE(explosion->ActiveSelf());
  EXPECT_EQ(audio->PlayingOneShotCount(), 0);
  EXPECT_LT(Distance(prop->transform().LocalPosition(), {4, 0, -1}), 1e-5f);
}

TEST_F(DiarrheaTest, StartWhileTheSoundPlaysSchedulesNothingNew) {
  prop->StartDiarrhea();
  // The first shake begins at 4.8 s, so at 5.0 s it is 0.2 s old.
  Advance(5.0f);  // one shake is under way
  const int running = Tween::ActiveCount();
  // The first start wrote its own line; without this the check for an empty log would fail on it.
  log.Clear();
  prop->StartDiarrhea();
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(Tween::ActiveCount(), running);
}

TEST_F(DiarrheaTest, SwitchingTheObjectOffMidShakeEndsEverythingAtRest) {
  prop->StartDiarrhea();
  Advance(5.0f);
  // Makes sure the prop is really displaced by a running shake; otherwise finding it at rest
  // afterwards would prove nothing.
  ASSERT_TRUE(prop->CurrentShake().IsActive());
  prop->gameObject().SetActive(false);
  EXPECT_EQ(Tween::ActiveCount(), 0);
  EXPECT_LT(Distance(prop->transform().LocalPosition(), {4, 0, -1}), 1e-5f);
  // The tweens have already ended with the object, so the stop finds none left and must accept
  // that without a complaint.
  prop->StopDiarrhea();
  EXPECT_TRUE(NoErrorOrWarning());
}

// --- Trashes

class RunControllerStub : public engine::ScriptBehaviour, public AnomalyTutorial {
 public:
  void TutoAnomalyDetected() override { ++hints; }
  int hints = 0;
};

class TrashesTest : public PropTest {
 protected:
  // The bin stands away from the origin, so a piece left at a default position would be noticed.
  // The container is a root object of its own and starts empty, so its child count is the number
  // of pieces spawned.
  TrashesTest() {
    Build([this](engine::Scene& scene) {
      run = &Make(scene, "GameManager").AddComponent<RunControllerStub>();
      GameObject& object = Make(scene, "Bin");
      object.transform().SetPosition({3, 0.8f, 2});
      audio = &Audio(object, 1.0f);
      prop = &object.AddComponent<Trashes>();
      // The template is a name and a function that sets up each new root. Tagging there lets the
      // test recognise a piece as made from this template.
      prop->_template = {"Trash", [](GameObject& root) { root.SetTag("Trash"); }};
      container = &Make(scene, "Container").transform();
      prop->_container = *container;
    });
  }
  Trashes* prop = nullptr;
  RunControllerStub* run = nullptr;
  engine::Transform* container = nullptr;
  engine::AudioSource* audio = nullptr;
};

TEST_F(TrashesTest, SpillsFifteenPiecesAtTheBinTellsTheTutorialAndVibrates) {
  prop->Spawn10Trashes();
  EXPECT_TRUE(Logged(engine::LogType::kLog, "Spawning 10 trashes"));
  EXPECT_TRUE(audio->IsPlaying());
  ASSERT_EQ(container->Children().size(), 15u);
  for (const engine::Transform* piece : container->Children()) {
    EXPECT_TRUE(piece->gameObject().CompareTag("Trash"));
    // World positions are compared, since the pieces hang under the container and not under the
    // bin.
    EXPECT_LT(Distance(piece->Position(), {3, 0.8f, 2}), 1e-5f);
  }
  EXPECT_EQ(run->hints, 1);
  EXPECT_EQ(engine::Handheld::VibrationCount(), 1);

  // A single piece takes another path than the spill: the container goes from 15 to 16 children,
  // but the tutorial is not told a second time.
  prop->SpawnTrash();
  EXPECT_EQ(container->Children().size(), 16u);
  EXPECT_EQ(run->hints, 1);
}

TEST_F(TrashesTest, CleanRemovesEveryPieceAtTheEndOfTheFrame) {
  prop->Spawn10Trashes();
  prop->Clean();
  // Still there until the frame ends, each marked for removal.
  ASSERT_EQ(container->Children().size(), 15u);
  for (const engine::Transform* piece : container->Children()) {
    EXPECT_TRUE(piece->gameObject().IsDestroyRequested());
  }
  // Removal is deferred, so it takes the end of a frame to empty the container. Code that counts
  // the children right after Clean() still sees the old pieces.
  Tick();
  EXPECT_TRUE(container->Children().empty());
  // A second call meets an empty container and must be silent.
  prop->Clean();
  EXPECT_TRUE(NoErrorOrWarning());
}

TEST_F(TrashesTest, WithoutARunControllerTheSpillIsReportedAndStillHappens) {
  // Switching the object off is enough to make the controller unavailable to the prop, although
  // the component still exists.
  run->gameObject().SetActive(false);
  prop->Spawn10Trashes();
  EXPECT_EQ(container->Children().size(), 15u);
  // The absence is logged once, not once per piece, and neither the fifteen pieces nor the
  // vibration are given up for it.
  EXPECT_EQ(log.Count(engine::LogType::kError), 1u);
  EXPECT_EQ(engine::Handheld::VibrationCount(), 1);
}

// --- BigToiletPapers

class ToiletPapersTest : public PropTest {
 protected:
  // Each roll gets its own position and angle (30, 60 and 90 degrees), so records swapped between
  // rolls would be noticed. The middle roll has no rigidbody, which the prop must tolerate.
  ToiletPapersTest() {
    Build([this](engine::Scene& scene) {
      GameObject& object = Make(scene, "BigToiletPapers");
      volume = &Volume(object);
      prop = &object.AddComponent<BigToiletPapers>();
      for (int i = 0; i < 3; ++i) {
        GameObject& piece = Make(scene, "Roll" + std::to_string(i), &object);
        piece.transform().SetLocalPosition({static_cast<float>(i), 3, 0.5f});
        piece.transform().SetLocalEulerAngles({0, 30.0f * static_cast<float>(i + 1), 0});
        piece.AddComponent<engine::BoxCollider>();
        // Kinematic bodies stay where they are put, so the rolls cannot fall before the prop lets
        // them go.
        if (i != 1) piece.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        pieces.push_back(&piece);
      }
      // The empty entry shifts the later ones: pieces[1] is entry 2 and pieces[2] is entry 3. The
      // tests use both numberings, so keep them apart when changing this list.
      prop->_toiletPapers = {*pieces[0], nullptr, *pieces[1], *pieces[2]};
    });
  }
  BigToiletPapers* prop = nullptr;
  engine::BoxCollider* volume = nullptr;
  std::vector<GameObject*> pieces;
};

TEST_F(ToiletPapersTest, ArmingRecordsEveryPoseAlignedWithTheArrayAndHidesTheRolls) {
  prop->Init();
  // Four records for three rolls: the empty entry gets a zero pose instead of being skipped, which
  // keeps record i in step with array entry i.
  ASSERT_EQ(prop->Positions().size(), 4u);
  ASSERT_EQ(prop->Rotations().size(), 4u);
  EXPECT_LT(Distance(prop->Positions()[0], {0, 3, 0.5f}), 1e-5f);
  EXPECT_LT(Distance(prop->Positions()[1], Vector3::Zero()), 1e-6f);  // the missing entry
  EXPECT_LT(Distance(prop->Positions()[3], {2, 3, 0.5f}), 1e-5f);
  // Entry 2 is the middle roll, turned by 30 * (1 + 1) = 60 degrees.
  EXPECT_NEAR(prop->Rotations()[2].y, 60.0f, 1e-3f);
  EXPECT_LT(Distance(prop->Rotations()[1], Vector3::Zero()), 1e-6f);
  for (GameObject* piece : pieces) EXPECT_FALSE(piece->ActiveSelf());
}

TEST_F(ToiletPapersTest, TheRollsFallWhenShownAndCleanPutsThemBack) {
  prop->Init();
  // The operation is reached by its name, as a message to the object. A renamed receiver would
  // still compile, and the log check that follows is there to notice it.
  prop->gameObject().SendMessage("Show");
  EXPECT_TRUE(NoErrorOrWarning());
  for (GameObject* piece : pieces) EXPECT_TRUE(piece->ActiveSelf());
  EXPECT_FALSE(pieces[0]->GetComponent<engine::Rigidbody>()->IsKinematic());
  volume->SetEnabled(false);  // as the trigger handling does
  // With gravity near 9.8, half a second of free fall is about 1.2 units, which takes a roll from
  // 3 to about 1.8, well under the limit of 2.5.
  Advance(0.5f);
  EXPECT_LT(pieces[0]->transform().LocalPosition().y, 2.5f);

  // Clean() is called with the object switched off, so it must not depend on the prop being active
  // or on further frames.
  prop->gameObject().SetActive(false);
  prop->Clean();
  // The middle roll is left out because it has no rigidbody, and the lookup below would give a
  // null pointer for it.
  for (int i : {0, 2}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(
        pieces[static_cast<std::size_t>(i)]->GetComponent<engine::Rigidbody>()->IsKinematic());
  }
  EXPECT_LT(Distance(pieces[0]->transform().LocalPosition(), {0, 3, 0.5f}), 1e-5f);
  EXPECT_LT(Distance(pieces[2]->transform().LocalPosition(), {2, 3, 0.5f}), 1e-5f);
  // The last roll was placed at 30 * 3 = 90 degrees; any turning during the fall has to be undone
  // along with the position.
  EXPECT_NEAR(pieces[2]->transform().LocalEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_TRUE(volume->Enabled());
}

TEST_F(ToiletPapersTest, CleanRestoresOnlyTheRollsThatHaveARecord) {
  prop->Clean();  // never armed: nothing recorded, nothing moved
  EXPECT_LT(Distance(pieces[0]->transform().LocalPosition(), {0, 3, 0.5f}), 1e-6f);

  prop->Init();
  // A roll added after the arming has no record: n is the shortest of the three.
  GameObject& late = Make(ActiveScene(), "LateRoll");
  late.transform().SetLocalPosition({7, 7, 7});
  // The array now has five entries against four records, so restoring ends at index 3 and the late
  // roll at index 4 keeps its place at 7, 7, 7.
  prop->_toiletPapers.push_back(late);
  // Moves the recorded rolls away, so that finding them at their old places shows a real restore.
  for (GameObject* piece : pieces) piece->transform().SetLocalPosition({9, 9, 9});
  prop->Clean();
  EXPECT_LT(Distance(pieces[0]->transform().LocalPosition(), {0, 3, 0.5f}), 1e-5f);
  EXPECT_LT(Distance(late.transform().LocalPosition(), {7, 7, 7}), 1e-6f);
  EXPECT_TRUE(NoErrorOrWarning());
}

// --- FireSprinklerSystem

class SprinklerTest : public PropTest {
 protected:
  // The sound, the spray and the trigger volume are not handed to the prop through a field; it has
  // to find them on its own object and below it. The 3 s clip sets how long the spray should last.
  SprinklerTest() {
    Build([this](engine::Scene& scene) {
      GameObject& object = Make(scene, "Sprinkler");
      volume = &Volume(object);
      audio = &Audio(object, 3.0f);
      spray = &Emitter(Make(scene, "Spray", &object));
      prop = &object.AddComponent<FireSprinklerSystem>();
      for (const char* name : {"Poo1", "Poo2"}) {
        poos.push_back(&Make(scene, name, &object));
        prop->_poos.push_back(*poos.back());
      }
      // An empty entry at the end of the list, which arming, activating and resetting must all
      // step over.
      prop->_poos.push_back(nullptr);
    });
  }
  FireSprinklerSystem* prop = nullptr;
  engine::BoxCollider* volume = nullptr;
  engine::AudioSource* audio = nullptr;
  engine::ParticleSystem* spray = nullptr;
  std::vector<GameObject*> poos;
};

TEST_F(SprinklerTest, SpraysForTheLengthOfItsSoundAndLeavesThePooBehind) {
  prop->Init();
  for (GameObject* poo : poos) EXPECT_FALSE(poo->ActiveSelf());
  prop->Activate();
  EXPECT_TRUE(audio->IsPlaying());
  EXPECT_TRUE(spray->IsPlaying());
  for (GameObject* poo : poos) EXPECT_TRUE(poo->ActiveSelf());
  prop->Activate();  // ignored while active

  // No frame has run since the activation, so this measures the whole spray. If it never ended,
  // the limit would return about 5 s and the next check would fail instead of the test hanging.
  const float sprayed = TimeUntil([this] { return !prop->IsActive(); }, 5.0f);
  EXPECT_NEAR(sprayed, 3.0f, 2.0f * kFrame);
  EXPECT_FALSE(spray->IsPlaying());
  for (GameObject* poo : poos) EXPECT_TRUE(poo->ActiveSelf());

  // The spray ended by itself: the reset has nothing to do, the next arming hides the poo.
  volume->SetEnabled(false);
  prop->Reset();
  for (GameObject* poo : poos) EXPECT_TRUE(poo->ActiveSelf());
  // The volume was switched off just before the reset, so its staying off shows that a reset of an
  // idle prop leaves the volume alone.
  EXPECT_FALSE(volume->Enabled());
  prop->Init();
  for (GameObject* poo : poos) EXPECT_FALSE(poo->ActiveSelf());
  EXPECT_TRUE(NoErrorOrWarning());
}

TEST_F(SprinklerTest, ResetMidSprayStopsItHidesThePooAndEnablesTheVolume) {
  prop->Init();
  prop->Activate();
  Advance(1.0f);
  // Switched off by hand so that the reset has something to restore; one second into a 3 s sound
  // the prop is still active, which is the case where the reset does its work.
  volume->SetEnabled(false);
  prop->Reset();
  EXPECT_FALSE(prop->IsActive());
  EXPECT_FALSE(audio->IsPlaying());
  EXPECT_FALSE(spray->IsPlaying());
  EXPECT_TRUE(volume->Enabled());
  for (GameObject* poo : poos) EXPECT_FALSE(poo->ActiveSelf());
}

// Uses the base fixture directly, because the point is a prop with no sound, spray, volume or poo
// around it.
TEST_F(PropTest, SprinklerWithoutSoundOrSprayStopsOnItsFirstFrame) {
  FireSprinklerSystem* prop = nullptr;
  Build([&](engine::Scene& scene) {
    prop = &Make(scene, "Bare").AddComponent<FireSprinklerSystem>();
  });
  // Reset before Init: with nothing armed and nothing to find, it must simply return.
  prop->Reset();
  prop->Init();
  prop->Activate();
  // The spray lasts as long as the sound plays. With no sound that condition fails at once, so a
  // single frame ends it.
  Tick();
  EXPECT_FALSE(prop->IsActive());
  EXPECT_TRUE(NoErrorOrWarning());
}

// --- CoinInUrinal

class CoinTest : public PropTest {
 protected:
  CoinTest() {
    Build([this](engine::Scene& scene) {
      GameObject& object = Make(scene, "Coin");
      audio = &Audio(object, 2.0f);
      prop = &object.AddComponent<CoinInUrinal>();
      sparkle = &Emitter(Make(scene, "Sparkle", &object));
      prop->_coinParticleSystem = *sparkle;
    });
  }
  CoinInUrinal* prop = nullptr;
  engine::AudioSource* audio = nullptr;
  engine::ParticleSystem* sparkle = nullptr;
};

TEST_F(CoinTest, ResetBeforeAnyArmingIsSafe) {
  // The sound is started without the prop, so the reset has something to stop even though the prop
  // was never armed.
  audio->Play();
  prop->Reset();
  EXPECT_FALSE(audio->IsPlaying());
  EXPECT_FALSE(sparkle->gameObject().ActiveSelf());
  EXPECT_TRUE(NoErrorOrWarning());
}

TEST_F(CoinTest, SparklesAndSoundsOnceUntilTheSoundEnds) {
  // Arming hides the whole sparkle object; starting must therefore show the object as well as play
  // its particles.
  prop->Init();
  EXPECT_FALSE(sparkle->gameObject().ActiveSelf());
  prop->StartCoinInUrinal();
  EXPECT_TRUE(prop->IsPlaying());
  EXPECT_TRUE(audio->IsPlaying());
  EXPECT_TRUE(sparkle->IsPlaying());
  EXPECT_TRUE(sparkle->gameObject().ActiveSelf());

  Advance(1.0f);
  const float position = audio->Time();
  prop->StartCoinInUrinal();  // ignored: the sound does not start over
  // Exact equality holds because no frame runs between the two readings; a restart would have put
  // the position back to 0.
  EXPECT_EQ(audio->Time(), position);

  // One second has already been spent, so it is added to the remaining wait before comparing with
  // the 2 s clip.
  const float sounding = 1.0f + TimeUntil([this] { return !prop->IsPlaying(); }, 3.0f);
  EXPECT_NEAR(sounding, 2.0f, 2.0f * kFrame);
  EXPECT_FALSE(sparkle->IsPlaying());

  prop->StartCoinInUrinal();  // idle again: it plays again
  EXPECT_TRUE(audio->IsPlaying());
}

TEST_F(CoinTest, ResetWhilePlayingLeavesItIdle) {
  prop->Init();
  prop->StartCoinInUrinal();
  // The object goes off while the coin still counts as playing. No later frame can notice the end
  // of the sound, so the reset itself has to clear that state.
  prop->gameObject().SetActive(false);
  prop->Reset();
  EXPECT_FALSE(prop->IsPlaying());
  EXPECT_FALSE(sparkle->gameObject().ActiveSelf());
  prop->gameObject().SetActive(true);
  prop->Init();
  // A start is ignored while the coin is playing, so this would stay silent if the reset had left
  // the old state behind.
  prop->StartCoinInUrinal();
  EXPECT_TRUE(audio->IsPlaying());
}

// --- InfinitePee

class PeeTest : public PropTest {
 protected:
  PeeTest() {
    Build([this](engine::Scene& scene) {
      GameObject& object = Make(scene, "InfinitePee");
      audio = &Audio(object, 30.0f);
      prop = &object.AddComponent<InfinitePee>();
      stream = &Make(scene, "Stream", &object);
      prop->_peepee = *stream;
      // The y target of 2 differs from the stream's ordinary scale of 1, so the tests read the
      // progress of the growth on that axis.
      prop->_targetScale = {1, 2, 1};
    });
  }
  Vector3 Scale() const { return stream->transform().LocalScale(); }
  InfinitePee* prop = nullptr;
  GameObject* stream = nullptr;
  engine::AudioSource* audio = nullptr;
};

TEST_F(PeeTest, TheStreamGrowsFromNothingOverThirtySeconds) {
  prop->PlaySound();
  EXPECT_TRUE(Logged(engine::LogType::kLog, "Time: 30"));
  EXPECT_TRUE(audio->IsPlaying());
  // The stream is at zero before any frame has run, so its full size never flashes up at the
  // start.
  EXPECT_LT(Distance(Scale(), Vector3::Zero()), 1e-6f);
  EXPECT_EQ(Tween::ActiveCount(stream), 1);
  Advance(15.0f);
  // Half of the y target of 2 is 1.
  EXPECT_NEAR(Scale().y, 1.0f, 0.01f);  // in-out: half-way at half-time
  // A tenth of a second beyond the full 30 s lets the last frame finish the growth despite
  // rounding.
  Advance(15.1f);
  EXPECT_LT(Distance(Scale(), {1, 2, 1}), 1e-4f);
}

TEST_F(PeeTest, PlayingAgainStartsOverAndTheSwitchOffEndsIt) {
  prop->PlaySound();
  Advance(10.0f);
  prop->PlaySound();
  EXPECT_LT(Distance(Scale(), Vector3::Zero()), 1e-6f);
  // One tween, not two: the earlier growth must be ended on a restart, or both would write the
  // same scale.
  EXPECT_EQ(Tween::ActiveCount(stream), 1);
  Advance(1.0f);
  // Steady growth would already have reached 2 / 30, about 0.067, after one second. The slow
  // beginning of the curve keeps it under 0.01, and a growth carried on from the tenth second
  // would be far above it.
  EXPECT_LT(Scale().y, 0.01f);

  prop->DisableInfinitePee();
  EXPECT_EQ(Tween::ActiveCount(), 0);
  EXPECT_LT(Distance(Scale(), Vector3::Zero()), 1e-6f);
  prop->DisableInfinitePee();
  EXPECT_TRUE(NoErrorOrWarning());
}

// --- Hand dryers and soap

class HandDryerTest : public PropTest {
 protected:
  // Both dryer components sit on one object and share its audio source, so the blast of one can
  // follow the sound started by the other. The volume begins at 0.3 to make the rise visible.
  HandDryerTest() {
    Build([this](engine::Scene& scene) {
      GameObject& object = Make(scene, "BigHandDryer");
      audio = &Audio(object, 2.0f);
      audio->SetVolume(0.3f);
      big = &object.AddComponent<BigHandDryer>();
      dryer = &object.AddComponent<HandDryer>();
      blast = &Emitter(Make(scene, "Blast", &object));
      // The emitter would begin by itself, so finding it stopped after the first frame is the
      // prop's doing.
      blast->SetPlayOnAwake(true);
      big->_particleSystem = *blast;
      big->target = Make(scene, "Target");
    });
  }
  BigHandDryer* big = nullptr;
  HandDryer* dryer = nullptr;
  engine::AudioSource* audio = nullptr;
  engine::ParticleSystem* blast = nullptr;
};

TEST_F(HandDryerTest, TheBlastLastsAsLongAsTheDryersSound) {
  Tick();
  EXPECT_FALSE(blast->IsPlaying());  // stopped on the first frame
  // Both calls fall in the same frame, the blast first. The blast must not end before the sound
  // has had its chance to start.
  big->Play();
  dryer->PlaySound();
  EXPECT_EQ(audio->Volume(), 1.0f);  // asked for 2, as loud as a source goes
  EXPECT_EQ(engine::Handheld::VibrationCount(), 2);
  Advance(1.0f);
  EXPECT_TRUE(blast->IsPlaying());
  const float blasting = 1.0f + TimeUntil([this] { return !blast->IsPlaying(); }, 3.0f);
  EXPECT_NEAR(blasting, 2.0f, 2.0f * kFrame);
}

TEST_F(HandDryerTest, ADryerAlreadyRoaringIsNotRestarted) {
  dryer->PlaySound();
  Advance(0.5f);
  dryer->PlaySound();
  // A restart would have put the position back near 0. The expected time is nominal here, hence a
  // tolerance of two frames.
  EXPECT_NEAR(audio->Time(), 0.5f, 2.0f * kFrame);
  // The ignored second call gives no vibration either.
  EXPECT_EQ(engine::Handheld::VibrationCount(), 1);
}

TEST_F(PropTest, SoapStartsCleanAndSquirtsWithAVibration) {
  Soap* soap = nullptr;
  engine::ParticleSystem* squirt = nullptr;
  engine::AudioSource* audio = nullptr;
  Build([&](engine::Scene& scene) {
    GameObject& object = Make(scene, "Soap");
    audio = &Audio(object, 0.5f);
    squirt = &object.AddComponent<engine::ParticleSystem>();
    // As with the big dryer, the emitter is set to begin by itself, so the silence after the first
    // frame has to come from the soap.
    squirt->SetPlayOnAwake(true);
    soap = &object.AddComponent<Soap>();
  });
  Tick();
  EXPECT_FALSE(squirt->IsPlaying());
  soap->Active();
  EXPECT_TRUE(squirt->IsPlaying());
  EXPECT_TRUE(audio->IsPlaying());
  EXPECT_EQ(engine::Handheld::VibrationCount(), 1);
}

}  // namespace
}  // namespace props_testing

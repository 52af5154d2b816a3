/*
 * Drives scripted scene objects frame by frame and checks their poses, sounds, particles and logs
 * at chosen moments. A small scene is built through Build, where the prop's reference fields are
 * wired by hand and raw pointers are kept for the checks. A test then triggers the prop, moves
 * time on with Tick or Advance, and reads the result just before or after an expected change.
 * Tween::ActiveCount is the common evidence that a show is running, has ended or was cancelled.
 * The order matters: the scene must exist before a trigger, and props that need arming must be
 * armed before they play.
 */
#include "engine/core/random.h"
#include "engine/media/animation.h"
#include "engine/media/animator.h"
#include "engine/media/light.h"
#include "engine/physics/rigidbody.h"
#include "game/anomalies/head_in_toilet.h"
#include "game/anomalies/middle_finger.h"
#include "game/anomalies/npc_hidden.h"
#include "game/anomalies/pt_door.h"
#include "game/anomalies/skibidi_toilet.h"
#include "game/anomalies/tralalero_tralala.h"
#include "game/anomalies/tung_tung_tung_sahur.h"
#include "tests/game/anomalies/props_fixture.h"

namespace props_testing {
namespace {

using engine::GameObject;
using engine::Tween;
using engine::Vector3;

// --- PTDoor

class PTDoorTest : public PropTest {
 protected:
  // The door rests at yaw 90 and not 0, so a reset to the recorded pose can be told from a reset
  // to zero. The character and the landing differ only in z, 5 against 3, which makes the jump a
  // plain 2-unit move.
  PTDoorTest() {
    Build([this](engine::Scene& scene) {
      GameObject& object = Make(scene, "PTDoor", nullptr, false);
      audio = &Audio(object, 0.1f);
      door = &Make(scene, "Door");
      door->transform().SetLocalEulerAngles({0, 90, 0});
      character = &Make(scene, "Character");
      character->transform().SetPosition({5, 0, 5});
      landing = &Make(scene, "Landing");
      landing->transform().SetPosition({5, 0, 3});
      prop = &object.AddComponent<PTDoor>();
      prop->_door = *door;
      prop->_character = *character;
      prop->_characterPosition = landing->transform();
      puff = &Emitter(Make(scene, "Puff", &object));
      prop->_particleSystem = *puff;
      prop->_doorCloseSound = Clip("close", 0.3f);
      prop->_fartSound = Clip("fart", 0.3f);
    });
  }

  // Local yaw in degrees: 90 is closed here, 94 ajar and 110 burst open.
  float DoorYaw() const { return door->transform().LocalEulerAngles().y; }

  PTDoor* prop = nullptr;
  GameObject* door = nullptr;
  GameObject* character = nullptr;
  GameObject* landing = nullptr;
  engine::AudioSource* audio = nullptr;
  engine::ParticleSystem* puff = nullptr;
};

// The prop's object starts switched off, so it wakes only when first shown: the start-up reset,
// or the first arming, records the rest poses before anything moves.
TEST_F(PTDoorTest, RecordsTheRestPosesBeforeAnythingMoves) {
  prop->Reset();
  // Moves the door by hand after the first Reset has recorded 90. If the second Reset recorded
  // again instead of restoring, the checks below would read 10.
  door->transform().SetLocalEulerAngles({0, 10, 0});
  prop->Reset();
  EXPECT_NEAR(prop->InitialDoorRotation().y, 90.0f, 1e-3f);
  EXPECT_NEAR((prop->InitialCharacterPosition() - Vector3{5, 0, 5}).Magnitude(), 0.0f, 1e-5f);
  EXPECT_NEAR(DoorYaw(), 90.0f, 1e-3f);
}

TEST_F(PTDoorTest, ArmingCreepsTheDoorAjarAfterItsDelay) {
  prop->Activate();
  EXPECT_TRUE(prop->gameObject().ActiveSelf());
  EXPECT_TRUE(Logged(engine::LogType::kLog, "Activate PT Door"));
  // Total 3.9 s, just short of the 4 s delay, so the door must not have moved yet.
  Advance(3.9f);
  EXPECT_NEAR(DoorYaw(), 90.0f, 1e-3f);
  Advance(5.1f);  // half-way through the 10 s opening, in-out: half-way open
  EXPECT_NEAR(DoorYaw(), 92.0f, 0.05f);
  // Total 14.1 s: the 4 s delay and the 10 s opening are both over, so the door rests 4 degrees
  // beyond its 90 and no tween may be left on it.
  Advance(5.1f);
  EXPECT_NEAR(DoorYaw(), 94.0f, 1e-3f);
  EXPECT_EQ(Tween::ActiveCount(&door->transform()), 0);
}

// Covers both guards of Play: it needs an earlier Activate, and it runs once per arming. The
// refusal is seen from outside as no new tween and no new log line.
TEST_F(PTDoorTest, PlayBeforeArmingOrTwiceDoesNothing) {
  prop->Play();
  EXPECT_FALSE(prop->HasPlayed());
  EXPECT_EQ(Tween::ActiveCount(), 0);

  prop->Activate();
  prop->Play();
  ASSERT_TRUE(prop->HasPlayed());
  // The whole burst, wait and slam take under 2.5 s, so after 3 s a tween could only come from the
  // second Play.
  Advance(3.0f);
  // Empties the log so that the check below sees just what the second Play writes.
  log.Clear();
  prop->Play();
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(PTDoorTest, SpringOutBurstsTheDoorLandsTheCharacterAndSlamsTheDoorBack) {
  prop->Activate();
  Tick();
  prop->Play();
  EXPECT_TRUE(Logged(engine::LogType::kLog, "Play PT Door"));
  // The slow opening is over: only the burst and the jump run.
  EXPECT_EQ(Tween::ActiveCount(&door->transform()), 1);

  // Just past the 0.2 s burst: the door has swung 20 degrees, from 90 to 110, and the character
  // has reached the landing.
  Advance(0.21f);
  EXPECT_NEAR(DoorYaw(), 110.0f, 1e-2f);
  EXPECT_NEAR((character->transform().Position() - Vector3{5, 0, 3}).Magnitude(), 0.0f, 1e-3f);
  EXPECT_EQ(audio->PlayingOneShotCount(), 1);  // the fart
  EXPECT_TRUE(puff->IsPlaying());

  // The door stays wide open for 2 s, then slams back with its sound.
  Advance(1.9f);
  EXPECT_NEAR(DoorYaw(), 110.0f, 1e-2f);
  // The 0.3 s fart has run out by now, so the single one-shot counted next can only be the slam.
  EXPECT_EQ(audio->PlayingOneShotCount(), 0);
  Advance(0.15f);
  EXPECT_EQ(audio->PlayingOneShotCount(), 1);  // the slam
  Advance(0.2f);
  EXPECT_NEAR(DoorYaw(), 90.0f, 1e-2f);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

// Cancelling must reach work that is still waiting as well as the moves in flight: the slam is due
// about 2 s after the burst.
TEST_F(PTDoorTest, ResetMidwayPutsEverythingBackAndSilencesThePendingSlam) {
  prop->Activate();
  Tick();
  prop->Play();
  Advance(0.1f);  // door and character both in flight
  ASSERT_GT(Tween::ActiveCount(), 0);

  prop->Reset();
  EXPECT_EQ(Tween::ActiveCount(), 0);
  EXPECT_NEAR(DoorYaw(), 90.0f, 1e-3f);
  EXPECT_NEAR((character->transform().Position() - Vector3{5, 0, 5}).Magnitude(), 0.0f, 1e-5f);
  EXPECT_FALSE(prop->HasPlayed());
  EXPECT_FALSE(prop->gameObject().ActiveSelf());

  // Waits beyond the moment the slam would have come. A surviving delayed call would show up as a
  // turned door, a playing one-shot or a logged error.
  Advance(3.0f);
  EXPECT_NEAR(DoorYaw(), 90.0f, 1e-3f);
  EXPECT_EQ(audio->PlayingOneShotCount(), 0);
  EXPECT_TRUE(NoErrorOrWarning());

  // Reset again, and on a door that never played: nothing changes.
  prop->Reset();
  EXPECT_NEAR(DoorYaw(), 90.0f, 1e-3f);
}

// --- TungTungTungSahur

class TungTest : public PropTest, public ::testing::WithParamInterface<std::pair<float, int>> {
 protected:
  // Takes the clip length as an argument and not from GetParam, because the TEST_F tests below
  // share this fixture and have no parameter to read.
  void BuildWithClip(float seconds) {
    Build([this, seconds](engine::Scene& scene) {
      GameObject& object = Make(scene, "Tung");
      object.transform().SetLocalPosition({1, 0.5f, 2});
      audio = &Audio(object, seconds);
      mouth = &Make(scene, "Mouth", &object);
      prop = &object.AddComponent<TungTungTungSahur>();
      prop->_mouth = *mouth;
    });
  }

  // Local height, which rests at the 0.5 set in BuildWithClip and rises to 0.8 during the show.
  float Height() const { return prop->transform().LocalPosition().y; }

  TungTungTungSahur* prop = nullptr;
  GameObject* mouth = nullptr;
  engine::AudioSource* audio = nullptr;
};

// Ties the pure calculation in MouthLoops to what the tween does. A 1 s clip gives 10 flaps, hence
// 10 × 0.05 = 0.5 s of movement, half the clip's length.
TEST_P(TungTest, MouthFlapsOncePerTenthOfTheClip) {
  const auto [seconds, loops] = GetParam();
  EXPECT_EQ(TungTungTungSahur::MouthLoops(seconds), loops);
  BuildWithClip(seconds);
  prop->PlaySound();
  EXPECT_TRUE(Logged(engine::LogType::kLog, "Sound started"));
  // Every flap is 0.05 s, so the flapping lasts loops × 0.05 s and ends back at rest.
  const float flapping = TimeUntil([this] { return Tween::ActiveCount(mouth) == 0; }, 2.0f);
  // The end is noticed only on a frame boundary, so the measured time may be off by about a frame.
  EXPECT_NEAR(flapping, 0.05f * static_cast<float>(loops), 1.5f * kFrame);
  // The rest scale is checked only for an even count, such as 10; counts of 11 and 3 leave one
  // flap without a partner.
  if (loops % 2 == 0) {
    EXPECT_NEAR((mouth->transform().LocalScale() - Vector3::One()).Magnitude(), 0.0f, 1e-4f);
  }
}

// The middle case covers a length that is no whole number of tenths: 1.05 s must give 11 flaps,
// not 10.
INSTANTIATE_TEST_SUITE_P(Clips, TungTest,
                         ::testing::Values(std::pair{1.0f, 10}, std::pair{1.05f, 11},
                                           std::pair{0.3f, 3}));

TEST_F(TungTest, RisesWobblesForTheClipThenSinksBack) {
  BuildWithClip(1.0f);
  prop->PlaySound();
  // The resting height is taken when the sound starts, and the sinking later returns to it.
  EXPECT_FLOAT_EQ(prop->defaultYPosition, 0.5f);
  EXPECT_TRUE(prop->CurrentShake().IsActive());
  Advance(0.25f);
  EXPECT_NEAR(Height(), 0.8f, 1e-3f);

  // A second trigger while the sound plays changes nothing.
  const int running = Tween::ActiveCount();
  log.Clear();
  prop->PlaySound();
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(Tween::ActiveCount(), running);

  Advance(1.0f);  // the clip has ended: the sinking runs
  EXPECT_FALSE(prop->CurrentShake().IsActive());
  // Total 1.5 s: the 1 s clip and the sinking after it are both over, so height and scale must be
  // back where they began.
  Advance(0.25f);
  EXPECT_NEAR(Height(), 0.5f, 1e-3f);
  EXPECT_NEAR((prop->transform().LocalScale() - Vector3::One()).Magnitude(), 0.0f, 1e-4f);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TungTest, SwitchingTheObjectOffEndsTheWholeShow) {
  BuildWithClip(1.0f);
  prop->PlaySound();
  // Stops 0.12 s in, during the third 0.05 s flap and before the 0.25 s mark where the rise is
  // checked, so height and mouth both have something to restore.
  Advance(0.12f);
  ASSERT_GT(Tween::ActiveCount(mouth), 0);

  prop->gameObject().SetActive(false);
  // Counts over all targets, so the tweens on the mouth, which is a child object, must end
  // together with those on the prop itself.
  EXPECT_EQ(Tween::ActiveCount(), 0);
  EXPECT_NEAR(Height(), 0.5f, 1e-4f);
  EXPECT_NEAR((prop->transform().LocalScale() - Vector3::One()).Magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR((mouth->transform().LocalScale() - Vector3::One()).Magnitude(), 0.0f, 1e-4f);

  // Armed again, it plays from the start.
  prop->gameObject().SetActive(true);
  Tick();
  prop->PlaySound();
  EXPECT_TRUE(audio->IsPlaying());
  EXPECT_GT(Tween::ActiveCount(mouth), 0);
}

// --- TralaleroTralala

class TralaleroTest : public PropTest {
 protected:
  // Two copies of the script share one shark: prop sits on its own object and does the arming and
  // resetting, while volumeProp sits on the shark and plays the song. The shark starts hidden, at
  // height 50, in a scene without a floor, so no landing can disturb its speed.
  TralaleroTest() {
    Build([this](engine::Scene& scene) {
      GameObject& object = Make(scene, "TralaleroTralala");
      Audio(object, 4.0f);
      prop = &object.AddComponent<TralaleroTralala>();
      shark = &Make(scene, "Shark", nullptr, false);
      shark->transform().SetPosition({0, 50, 0});
      shark->AddComponent<engine::SphereCollider>();
      body = &shark->AddComponent<engine::Rigidbody>();
      Volume(*shark);
      sharkAudio = &Audio(*shark, 6.0f);
      sparkles = &Emitter(Make(scene, "Sparkles"));
      prop->_shark = *shark;
      prop->_particles = *sparkles;
      volumeProp = &shark->AddComponent<TralaleroTralala>();
      volumeProp->_shark = *shark;
      volumeProp->_particles = *sparkles;
    });
  }

  TralaleroTralala* prop = nullptr;
  TralaleroTralala* volumeProp = nullptr;
  GameObject* shark = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::AudioSource* sharkAudio = nullptr;
  engine::ParticleSystem* sparkles = nullptr;
};

// Arming acts on the shark and not on the prop's own object, which the start-up reset switched off
// and which must stay off.
TEST_F(TralaleroTest, ArmingShowsTheSharkAtRestAndLeavesThePropOff) {
  prop->Reset();  // the start-up reset
  EXPECT_FALSE(prop->gameObject().ActiveSelf());
  prop->Activate();
  EXPECT_TRUE(shark->ActiveSelf());
  EXPECT_FALSE(prop->gameObject().ActiveSelf());
  EXPECT_NEAR((prop->Position() - Vector3{0, 50, 0}).Magnitude(), 0.0f, 1e-5f);
  EXPECT_NEAR(body->LinearVelocity().Magnitude(), 0.0f, 1e-5f);
}

TEST_F(TralaleroTest, TheSongThrowsTheShark21Times0Point2SecondsApart) {
  prop->Activate();
  Tick();
  // Taken before PlaySound so that every number the song draws falls between the two snapshots.
  const engine::Random::State before = engine::Random::GetState();
  volumeProp->PlaySound();
  EXPECT_TRUE(Logged(engine::LogType::kLog, "Sound started"));
  EXPECT_TRUE(sparkles->IsPlaying());

  // A second trigger while the song plays adds no second timer.
  volumeProp->PlaySound();
  // The throws share one repeating timer aimed at the shark; a count of 2 would mean they came
  // twice as often.
  EXPECT_EQ(Tween::ActiveCount(shark), 1);

  // Each throw lifts the shark by 4 to 6 m/s at once; gravity takes only 9.81 × dt a frame.
  std::vector<float> throws;
  float elapsed = 0.0f;
  float lastVy = body->LinearVelocity().y;
  // The last of 21 throws is due at 21 × 0.2 = 4.2 s; running on to 5 s would also catch a 22nd at
  // 4.4 s.
  while (elapsed < 5.0f) {
    Tick();
    elapsed += kFrame;
    const float vy = body->LinearVelocity().y;
    // A jump above 3 m/s within one frame can only be a throw: the weakest gives 4, and gravity
    // pulls the other way.
    if (vy - lastVy > 3.0f) throws.push_back(elapsed);
    lastVy = vy;
  }
  ASSERT_EQ(throws.size(), 21u);
  EXPECT_NEAR(throws.front(), 0.2f, 1.5f * kFrame);
  for (std::size_t i = 1; i < throws.size(); ++i) {
    EXPECT_NEAR(throws[i] - throws[i - 1], 0.2f, 1.5f * kFrame) << i;
  }
  // The sparkles end with the throws and not with the sound, as the clip on the shark lasts 6 s.
  EXPECT_FALSE(sparkles->IsPlaying());
  EXPECT_EQ(Tween::ActiveCount(), 0);

  // Six numbers a throw (the impulse, then the spin) and nothing else drew any.
  const engine::Random::State after = engine::Random::GetState();
  // Rewinds the generator and replays 21 × 6 = 126 draws. Equal end states prove the exact number
  // drawn without knowing any of the values.
  engine::Random::SetState(before);
  for (int i = 0; i < 21 * 6; ++i) engine::Random::Value();
  EXPECT_EQ(engine::Random::GetState().state, after.state);
  EXPECT_TRUE(NoErrorOrWarning());
}

// Reset is called on the prop outside the shark, yet it must also end what volumeProp started.
TEST_F(TralaleroTest, ResetHidesTheSharkWhereItStoodAndEndsTheSong) {
  prop->Activate();
  Tick();
  volumeProp->PlaySound();
  Advance(1.0f);
  // Makes sure the throws have really lifted the shark; otherwise the check for height 50 after
  // the reset would prove nothing.
  ASSERT_GT(shark->transform().Position().y, 50.0f);

  prop->Reset();
  EXPECT_FALSE(shark->ActiveSelf());
  EXPECT_FALSE(prop->gameObject().ActiveSelf());
  EXPECT_NEAR((shark->transform().Position() - Vector3{0, 50, 0}).Magnitude(), 0.0f, 1e-5f);
  // The song's prop is on the shark: hiding the shark ends its throws, sound and sparkles.
  EXPECT_EQ(Tween::ActiveCount(), 0);
  EXPECT_FALSE(sharkAudio->IsPlaying());
  EXPECT_FALSE(sparkles->IsPlaying());

  // Armed again: at rest, and it sings again.
  prop->Activate();
  Tick();
  // Allows for one frame of gravity since arming, while a speed left over from the throws would
  // exceed the limit.
  EXPECT_LT(body->LinearVelocity().Magnitude(), 0.5f);
  volumeProp->PlaySound();
  EXPECT_TRUE(sharkAudio->IsPlaying());
}

// --- SkibidiToilet

class SkibidiTest : public PropTest {
 protected:
  // The light is a separate object that starts switched off, so the tests can see Play turn it on
  // and Stop turn it off.
  SkibidiTest() {
    Build([this](engine::Scene& scene) {
      GameObject& object = Make(scene, "Skibidi");
      object.transform().SetLocalPosition({0, 0.4f, 0});
      audio = &Audio(object, 5.0f);
      object.AddComponent<engine::Animation>();
      prop = &object.AddComponent<SkibidiToilet>();
      lightObject = &Make(scene, "Light", nullptr, false);
      light = &lightObject->AddComponent<engine::Light>();
      prop->_light = *lightObject;
    });
  }
  SkibidiToilet* prop = nullptr;
  GameObject* lightObject = nullptr;
  engine::Light* light = nullptr;
  engine::AudioSource* audio = nullptr;
};

TEST_F(SkibidiTest, RisesAndWobblesUnderAFlickeringLightUntilStopped) {
  prop->Play();
  EXPECT_TRUE(Logged(engine::LogType::kLog, "SkibidiToilet Play"));
  EXPECT_TRUE(lightObject->ActiveSelf());
  EXPECT_TRUE(audio->IsPlaying());
  EXPECT_FLOAT_EQ(prop->defaultYPosition, 0.4f);
  // The rise of 0.3, from 0.4 to 0.7, is complete after a quarter of a second.
  Advance(0.25f);
  EXPECT_NEAR(prop->transform().LocalPosition().y, 0.7f, 1e-3f);

  // The wobble never ends on its own; every step draws a new light colour.
  Advance(25.0f);
  // Far beyond the 5 s length of the clip, so the wobble does not depend on the sound's end as the
  // one in TungTest does.
  EXPECT_TRUE(prop->CurrentShake().IsActive());
  const engine::Color first = light->Color();
  // One frame is enough for a new colour. Each channel stays between 0.5 and 1, so the light never
  // goes dark, and alpha stays at 1.
  Tick();
  const engine::Color second = light->Color();
  EXPECT_NE(first.r, second.r);
  for (float c : {second.r, second.g, second.b}) {
    EXPECT_GE(c, 0.5f);
    EXPECT_LE(c, 1.0f);
  }
  EXPECT_EQ(second.a, 1.0f);

  prop->Stop();
  EXPECT_EQ(Tween::ActiveCount(), 0);
  EXPECT_FALSE(audio->IsPlaying());
  EXPECT_FALSE(lightObject->ActiveSelf());
  EXPECT_NEAR(prop->transform().LocalPosition().y, 0.4f, 1e-5f);
  EXPECT_NEAR((prop->transform().LocalScale() - Vector3::One()).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(SkibidiTest, StopRightAfterPlayEndsTheRiseToo) {
  prop->Play();
  Tick();
  prop->Stop();
  // Waits longer than the quarter-second rise needs; a rise that outlived Stop would have carried
  // the height to 0.7 by now.
  Advance(0.5f);
  EXPECT_NEAR(prop->transform().LocalPosition().y, 0.4f, 1e-5f);
  EXPECT_EQ(Tween::ActiveCount(), 0);
  // Stop on a toilet that never played keeps its height.
  prop->Stop();
  EXPECT_NEAR(prop->transform().LocalPosition().y, 0.4f, 1e-5f);
}

// --- NPCHidden

class NPCHiddenTest : public PropTest {
 protected:
  // The prop is off and has a distinct position, turn and scale, so a copy left at default values
  // would fail each check. The template's own NPCHidden gives the copy the script that
  // StartAnimation is called on.
  NPCHiddenTest() {
    Build([this](engine::Scene& scene) {
      GameObject& object = Make(scene, "NPCHidden", nullptr, false);
      object.transform().SetPositionAndRotation({-3, 0, 4}, engine::Quaternion::Euler({0, 45, 0}));
      object.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
      prop = &object.AddComponent<NPCHidden>();
      prop->_template = {"HiddenNPC", [](GameObject& root) {
                           Audio(root, 2.0f);
                           // The animator starts disabled, so the check after StartAnimation shows
                           // that this call is what enabled it.
                           root.AddComponent<engine::Animator>().SetEnabled(false);
                           root.AddComponent<NPCHidden>();
                         }};
    });
  }
  NPCHidden* prop = nullptr;
};

TEST_F(NPCHiddenTest, CopyStandsWhereThePropStandsAndDiesASecondAfterItsAnimation) {
  NPCHidden* copy = prop->CreateInstance();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(Logged(engine::LogType::kLog, "Creating NPC instance"));
  GameObject& copyObject = copy->gameObject();
  EXPECT_EQ(prop->Instance(), &copyObject);
  EXPECT_TRUE(copyObject.ActiveInHierarchy());
  EXPECT_NEAR((copyObject.transform().Position() - Vector3{-3, 0, 4}).Magnitude(), 0.0f, 1e-5f);
  EXPECT_NEAR(copyObject.transform().EulerAngles().y, 45.0f, 1e-3f);
  EXPECT_NEAR(copyObject.transform().LocalScale().x, 1.5f, 1e-6f);
  // The trigger handling finds the copy: the spawning prop's object is off.
  EXPECT_EQ(ActiveScene().FindFirstObjectByType<NPCHidden>(), copy);

  copy->StartAnimation();
  auto* audio = copyObject.GetComponent<engine::AudioSource>();
  EXPECT_TRUE(copyObject.GetComponent<engine::Animator>()->Enabled());
  // 0.95 s and then 1.05 s bracket the one-second delay between the start of the animation and the
  // sound.
  Advance(0.95f);
  EXPECT_FALSE(audio->IsPlaying());
  Advance(0.1f);
  EXPECT_TRUE(audio->IsPlaying());
  EXPECT_EQ(audio->Volume(), 1.0f);
}

TEST_F(NPCHiddenTest, ResetRemovesTheCopyOnceAndCancelsItsDyingSound) {
  log.Clear();
  // With no copy made yet, Reset must do nothing and must not log a destruction.
  prop->Reset();
  EXPECT_TRUE(log.Entries().empty());

  NPCHidden* copy = prop->CreateInstance();
  copy->StartAnimation();
  // Half-way through the one-second wait, so the dying sound is still pending when Reset comes.
  Advance(0.5f);
  log.Clear();
  prop->Reset();
  // The second Reset finds no copy, hence exactly one message in the log.
  prop->Reset();
  EXPECT_EQ(log.Messages(engine::LogType::kLog),
            std::vector<std::string>{"Destroying NPC instance"});
  EXPECT_EQ(prop->Instance(), nullptr);
  EXPECT_EQ(Tween::ActiveCount(), 0);
  // Instance() is null at once, but the scene lookup is made a frame later.
  Tick();
  EXPECT_EQ(ActiveScene().FindFirstObjectByType<NPCHidden>(), nullptr);
  EXPECT_TRUE(NoErrorOrWarning());
}

// --- MiddleFinger and HeadInToilet

class MiddleFingerTest : public PropTest {
 protected:
  MiddleFingerTest() {
    Build([this](engine::Scene& scene) {
      GameObject& object = Make(scene, "MiddleFinger");
      object.transform().SetPosition({0, 1, 6});
      audio = &Audio(object, 0.5f);
      prop = &object.AddComponent<MiddleFinger>();
    });
  }
  MiddleFinger* prop = nullptr;
  engine::AudioSource* audio = nullptr;
};

// Play works once until the object is switched off: the first call lifts it from 1.0 to 1.2, and a
// repeated lift would end at 1.4.
TEST_F(MiddleFingerTest, PopsUpOncePerArming) {
  prop->Play();
  EXPECT_TRUE(audio->IsPlaying());
  Advance(0.25f);
  EXPECT_NEAR(prop->transform().Position().y, 1.2f, 1e-4f);
  prop->Play();
  Advance(0.25f);
  EXPECT_NEAR(prop->transform().Position().y, 1.2f, 1e-4f);

  // The anomaly's switch-off hides it; hidden, it is back at rest and ready for the next arming.
  prop->gameObject().SetActive(false);
  // Going inactive clears the played flag and restores the height; without both, the next Play
  // would be refused or would start from 1.2.
  EXPECT_FALSE(prop->IsPlayed());
  EXPECT_NEAR(prop->transform().Position().y, 1.0f, 1e-5f);
  prop->gameObject().SetActive(true);
  prop->Play();
  Advance(0.25f);
  EXPECT_NEAR(prop->transform().Position().y, 1.2f, 1e-4f);
}

// Needs just two objects, so it builds them on PropTest directly. The lambda fills the outer
// pointers, which are valid once Build has returned.
TEST_F(PropTest, HeadInToiletHidesAndShowsThePeeingCharacter) {
  HeadInToilet* head = nullptr;
  GameObject* pee = nullptr;
  Build([&](engine::Scene& scene) {
    pee = &Make(scene, "NPCPee");
    head = &Make(scene, "Head").AddComponent<HeadInToilet>();
    head->_npcPee = *pee;
  });
  head->DisableNpcPee();
  EXPECT_FALSE(pee->ActiveSelf());
  head->EnableNpcPee();
  EXPECT_TRUE(pee->ActiveSelf());
}

}  // namespace
}  // namespace props_testing

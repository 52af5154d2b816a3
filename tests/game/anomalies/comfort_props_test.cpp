// "No jump scares": the props still play their show, without the jolt of a vibration, and the
// characters that spring out do it slower and quieter.

#include <functional>

#include "controller/settings/comfort_setup.h"
#include "engine/core/platform.h"
#include "engine/media/animation.h"
#include "engine/media/animator.h"
#include "engine/media/light.h"
#include "engine/storage/player_prefs.h"
#include "game/anomalies/anomaly_tutorial.h"
#include "game/anomalies/middle_finger.h"
#include "game/anomalies/npc_hidden.h"
#include "game/anomalies/pt_door.h"
#include "game/anomalies/skibidi_toilet.h"
#include "game/anomalies/trashes.h"
#include "game/anomalies/tung_tung_tung_sahur.h"
#include "tests/engine/media/media_test_support.h"
#include "tests/game/anomalies/props_fixture.h"

namespace props_testing {
namespace {

using engine::GameObject;

// Gives the scene an AnomalyTutorial whose callback does nothing, so that no tutorial step adds to
// what the tests observe.
class TutorialStub : public engine::ScriptBehaviour, public AnomalyTutorial {
 public:
  void TutoAnomalyDetected() override {}
};

// Sets up one Trashes prop with its audio source. The two pointers are null until the builder
// passed to Build fills them in.
class NoJumpScaresTest : public PropTest {
 protected:
  NoJumpScaresTest() {
    Build([this](engine::Scene& scene) {
      Make(scene, "GameManager").AddComponent<TutorialStub>();
      GameObject& object = Make(scene, "Bin");
      audio = &Audio(object, 1.0f);
      prop = &object.AddComponent<Trashes>();
      // A name and a function that dresses the root object; here the tag is all that a piece of
      // trash gets.
      prop->_template = {"Trash", [](GameObject& root) { root.SetTag("Trash"); }};
      prop->_container = Make(scene, "Container").transform();
    });
  }
  // The comfort setup is static state that outlives the fixture, so it is put back for the next
  // test.
  ~NoJumpScaresTest() override { ComfortSetup::ResetCurrent(); }
  Trashes* prop = nullptr;
  engine::AudioSource* audio = nullptr;
};

TEST_F(NoJumpScaresTest, TheShowPlaysWithoutVibrating) {
  // Writing the preference only stores it; ApplySaved then makes it the current setup. Every
  // change of the setting in these tests takes both steps, in this order.
  engine::PlayerPrefs::SetInt("noJumpScaresComfortSetup", 1);
  ComfortSetup::ApplySaved();
  prop->Spawn10Trashes();
  EXPECT_TRUE(audio->IsPlaying());
  EXPECT_EQ(engine::Handheld::VibrationCount(), 0);

  engine::PlayerPrefs::SetInt("noJumpScaresComfortSetup", 0);
  ComfortSetup::ApplySaved();
  prop->Spawn10Trashes();
  // The count is a running total. It was 0 after the first show, so this one vibration belongs to
  // the second.
  EXPECT_EQ(engine::Handheld::VibrationCount(), 1);
}

// One spring-out, built afresh for each run: how it starts, where its sudden move ends, and the
// sound whose volume is compared.
struct SpringOutShow {
  std::function<void()> start;
  // A function, because the position is sampled again and again while the show runs. It must use
  // the same space as `end`: world for the PT door and the middle finger, local for the other two.
  std::function<engine::Vector3()> moved;
  engine::Vector3 end;
  // Picks the show's own voice out of everything the device recorded, by comparing clips.
  engine::AudioClipPtr sound;
};

using ShowBuilder = std::function<SpringOutShow(engine::Scene&)>;

// Holds the builder rather than a finished show, because each run needs a new scene with untouched
// props.
struct SpringOutCase {
  const char* name;
  ShowBuilder build;
};

// The character moves two units along z, from (5, 0, 5) to the landing at (5, 0, 3). The object
// begins inactive, so the start function calls Activate before Play.
SpringOutShow PTDoorShow(engine::Scene& scene) {
  GameObject& object = scene.CreateGameObject("PTDoor");
  object.SetActive(false);
  auto& audio = object.AddComponent<engine::AudioSource>();
  audio.SetPlayOnAwake(false);
  GameObject& door = scene.CreateGameObject("Door");
  GameObject& character = scene.CreateGameObject("Character");
  character.transform().SetPosition({5, 0, 5});
  GameObject& landing = scene.CreateGameObject("Landing");
  landing.transform().SetPosition({5, 0, 3});
  auto& prop = object.AddComponent<PTDoor>();
  prop._door = door;
  prop._character = character;
  prop._characterPosition = landing.transform();
  prop._particleSystem = object.AddComponent<engine::ParticleSystem>();
  prop._doorCloseSound = Clip("slam", 0.3f);
  prop._fartSound = Clip("fart", 0.3f);
  // The lambdas run after this function has returned, so they hold their own Ref copies instead of
  // capturing local references. The other builders do the same.
  engine::Ref<PTDoor> ref = prop;
  engine::Ref<engine::Transform> moved = character.transform();
  return {[ref] {
            ref->Activate();
            ref->Play();
          },
          [moved] { return moved->Position(); }, engine::Vector3{5, 0, 3}, prop._fartSound};
}

// The finger rises 0.2 from y = 1. The volume of 0.8 makes this a case where the softened sound
// must be a share of the scene's volume, not a fixed level.
SpringOutShow MiddleFingerShow(engine::Scene& scene) {
  GameObject& object = scene.CreateGameObject("MiddleFinger");
  object.transform().SetPosition({0, 1, 6});
  auto& audio = object.AddComponent<engine::AudioSource>();
  audio.SetPlayOnAwake(false);
  audio.SetClip(Clip("finger", 1.0f));
  audio.SetVolume(0.8f);
  engine::Ref<MiddleFinger> ref = object.AddComponent<MiddleFinger>();
  engine::Ref<engine::Transform> moved = object.transform();
  return {[ref] { ref->Play(); }, [moved] { return moved->Position(); },
          engine::Vector3{0, 1.2f, 6}, audio.Clip()};
}

// Rises 0.3 in local space, from y = 0.5 to 0.8. The mouth is a child of the moving object and so
// travels with it.
SpringOutShow TungShow(engine::Scene& scene) {
  GameObject& object = scene.CreateGameObject("Tung");
  object.transform().SetLocalPosition({1, 0.5f, 2});
  auto& audio = object.AddComponent<engine::AudioSource>();
  audio.SetPlayOnAwake(false);
  audio.SetClip(Clip("tung", 2.0f));
  auto& prop = object.AddComponent<TungTungTungSahur>();
  prop._mouth = scene.CreateGameObject("Mouth", &object.transform());
  engine::Ref<TungTungTungSahur> ref = prop;
  engine::Ref<engine::Transform> moved = object.transform();
  return {[ref] { ref->PlaySound(); }, [moved] { return moved->LocalPosition(); },
          engine::Vector3{1, 0.8f, 2}, audio.Clip()};
}

// Rises from 0.4 to 0.7. The light begins inactive, and neither it nor the animation is part of
// what is measured.
SpringOutShow SkibidiShow(engine::Scene& scene) {
  GameObject& object = scene.CreateGameObject("Skibidi");
  object.transform().SetLocalPosition({0, 0.4f, 0});
  auto& audio = object.AddComponent<engine::AudioSource>();
  audio.SetPlayOnAwake(false);
  audio.SetClip(Clip("theme", 5.0f));
  object.AddComponent<engine::Animation>();
  auto& prop = object.AddComponent<SkibidiToilet>();
  GameObject& light = scene.CreateGameObject("Light");
  light.AddComponent<engine::Light>();
  light.SetActive(false);
  prop._light = light;
  engine::Ref<SkibidiToilet> ref = prop;
  engine::Ref<engine::Transform> moved = object.transform();
  // Only the height: the endless wobble shakes the scale, never the position.
  return {[ref] { ref->Play(); }, [moved] { return moved->LocalPosition(); },
          engine::Vector3{0, 0.7f, 0}, audio.Clip()};
}

class SpringOutTest : public PropTest, public ::testing::WithParamInterface<SpringOutCase> {
 protected:
  // The device is global to the engine's audio, so the destructor has to take it back: the member
  // is destroyed before the PropTest part of the fixture, which would otherwise be torn down with
  // a dangling device.
  SpringOutTest() { engine::Audio::SetDevice(&device); }
  ~SpringOutTest() override {
    engine::Audio::SetDevice(nullptr);
    ComfortSetup::ResetCurrent();
  }

  struct Outcome {
    float seconds;  // until the sudden move first went 99% of its way
    float volume;   // of the show's sound on the device
  };

  // Plays the whole show once in a scene of its own and measures it. The setting is applied before
  // the scene is built, so the props live under it from the start.
  Outcome Run(bool gentle) {
    engine::PlayerPrefs::SetInt("noJumpScaresComfortSetup", gentle ? 1 : 0);
    ComfortSetup::ApplySaved();
    SpringOutShow show;
    Build([&](engine::Scene& scene) { show = GetParam().build(scene); });
    // Drops what the earlier run or the building of the scene may have recorded, so that only
    // voices from this show are searched.
    device.voices.clear();
    show.start();
    // Read after the start, so a pose that the show takes up at once counts as the beginning of
    // the move.
    const engine::Vector3 from = show.moved();
    const engine::Vector3 way = show.end - from;
    const float seconds = TimeUntil(
        [&] {
          // Projects the progress onto the intended way, so sideways motion does not count and an
          // overshoot still does. For a rise of 0.2 the threshold is 0.99 * 0.04 = 0.0396, reached
          // at a height of 0.198.
          return engine::Vector3::Dot(show.moved() - from, way) >= 0.99f * way.SqrMagnitude();
        },
        3.0f);
    // The sound may come only once the move is over (the PT door's fart).
    float volume = -1.0f;
    // Only the volume matters here, so the time is ignored. The value stays at -1 while no
    // matching voice is found, which the test's check for a volume above 0 then catches.
    TimeUntil(
        [&] {
          for (const auto& voice : device.voices) {
            if (voice.clip == show.sound) volume = voice.settings.volume;
          }
          return volume >= 0.0f;
        },
        3.0f);
    return {seconds, volume};
  }

  media_testing::RecordingAudioDevice device;
};

// The sudden run is the yardstick for the gentle one, so no durations or volumes are written into
// the cases.
TEST_P(SpringOutTest, IsSlowerAndQuieterWithNoJumpScares) {
  const Outcome sudden = Run(false);
  const Outcome gentle = Run(true);
  // Without these checks the comparison could pass on nothing: zero is three times zero, and a
  // silent show is half as loud as a silent one.
  ASSERT_GT(sudden.seconds, 0.0f);
  ASSERT_LT(gentle.seconds, 3.0f) << "the gentle move never arrived";
  ASSERT_GT(sudden.volume, 0.0f) << "the show's sound did not play";
  // Three times slower, give or take the frames the two runs are cut into, at half the volume.
  EXPECT_NEAR(gentle.seconds, 3.0f * sudden.seconds, 3 * kFrame);
  // A ratio, so it holds for any scene volume: a voice at 0.8 must come out at 0.4.
  EXPECT_FLOAT_EQ(gentle.volume, 0.5f * sudden.volume);
}

INSTANTIATE_TEST_SUITE_P(Props, SpringOutTest,
                         ::testing::Values(SpringOutCase{"PTDoor", PTDoorShow},
                                           SpringOutCase{"MiddleFinger", MiddleFingerShow},
                                           SpringOutCase{"TungTungTungSahur", TungShow},
                                           SpringOutCase{"SkibidiToilet", SkibidiShow}),
                         [](const ::testing::TestParamInfo<SpringOutCase>& info) {
                           return std::string(info.param.name);
                         });

// The hidden creature pops out by its animator: slowed by its pace, its dying cry quieter.
TEST_F(PropTest, TheHiddenCreaturePopsOutSlowerAndCriesQuieterWithNoJumpScares) {
  NPCHidden* prop = nullptr;
  Build([&](engine::Scene& scene) {
    GameObject& object = Make(scene, "NPCHidden", nullptr, false);
    prop = &object.AddComponent<NPCHidden>();
    prop->_template = {"HiddenNPC", [](GameObject& root) {
                         Audio(root, 2.0f);
                         // Disabled in the template, so finding it enabled later shows that
                         // StartAnimation switched it on.
                         root.AddComponent<engine::Animator>().SetEnabled(false);
                         root.AddComponent<NPCHidden>();
                       }};
  });
  // Plays one show on a new copy and returns the animator's speed and the audio volume.
  const auto show = [&](bool gentle) {
    engine::PlayerPrefs::SetInt("noJumpScaresComfortSetup", gentle ? 1 : 0);
    ComfortSetup::ApplySaved();
    NPCHidden* copy = prop->CreateInstance();
    copy->StartAnimation();
    // Just past the one second after which the cry is due, so the sound has begun when it is
    // checked.
    Advance(1.05f);
    const auto* animator = copy->GetComponent<engine::Animator>();
    const auto* audio = copy->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(animator->Enabled());
    EXPECT_TRUE(audio->IsPlaying()) << "the cry comes a second after the pop, as ever";
    // Taken by value before the reset, so nothing is read through the copy's pointers afterwards.
    const std::pair<float, float> paceAndVolume{animator->Speed(), audio->Volume()};
    prop->Reset();
    Tick();
    return paceAndVolume;
  };
  const auto [suddenPace, suddenVolume] = show(false);
  const auto [gentlePace, gentleVolume] = show(true);
  EXPECT_FLOAT_EQ(suddenPace, 1.0f);
  EXPECT_FLOAT_EQ(suddenVolume, 1.0f);
  // A third of the normal speed makes the pop last three times as long, the same factor as for the
  // props that move themselves.
  EXPECT_FLOAT_EQ(gentlePace, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(gentleVolume, 0.5f);
  // This test uses PropTest directly, without the destructors above that reset the comfort setup,
  // so it does so itself.
  ComfortSetup::ResetCurrent();
}

// The scene's volume is the base every show softens, so a gentle show never quiets the next.
TEST_F(PropTest, SofteningNeverCompoundsFromShowToShow) {
  MiddleFinger* prop = nullptr;
  engine::AudioSource* audio = nullptr;
  Build([&](engine::Scene& scene) {
    GameObject& object = Make(scene, "MiddleFinger");
    audio = &Audio(object, 0.5f);
    audio->SetVolume(0.8f);
    prop = &object.AddComponent<MiddleFinger>();
  });
  engine::PlayerPrefs::SetInt("noJumpScaresComfortSetup", 1);
  ComfortSetup::ApplySaved();
  // Two gentle shows in a row: if the second softened the already softened volume, it would give
  // 0.2 instead of 0.4.
  for (int show = 0; show < 2; ++show) {
    prop->Reset();
    prop->Play();
    EXPECT_FLOAT_EQ(audio->Volume(), 0.4f) << "show " << show;
  }
  // With the setting off again the full 0.8 must return, which shows that the gentle shows did not
  // overwrite the base volume.
  engine::PlayerPrefs::SetInt("noJumpScaresComfortSetup", 0);
  ComfortSetup::ApplySaved();
  prop->Reset();
  prop->Play();
  EXPECT_FLOAT_EQ(audio->Volume(), 0.8f);
  ComfortSetup::ResetCurrent();
}

}  // namespace
}  // namespace props_testing

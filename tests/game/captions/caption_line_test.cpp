// The caption line: a captioned sound shows its caption in the game's language while it plays,
// the caption lingers and fades after it, and the comfort setting decides which sounds show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/settings/comfort_setup.h"
#include "engine/media/synth.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "game/captions/caption_line.h"
#include "game/captions/sound_caption.h"
#include "game/localization/localization.h"
#include "tests/support/engine_test.h"

namespace {

using engine::AudioClipPtr;
using engine::GameObject;
using Strings = std::vector<std::string>;

// Makes the protected init callable from the fixture's destructor, which needs it to empty the
// static localization state after a test.
class LocalizationReset : public Localization {
 public:
  using Localization::init;
};

// The tests reckon with the length in seconds: the fart lasts 0.5 s and the dryer 3 s, so an
// advance of 0.6 s outlasts the first but not the second.
AudioClipPtr Clip(const std::string& name, float seconds) {
  return engine::Synth(seconds, 8000).Tone(0.0f, seconds, {}).Build(name);
}

// Builds a scene with one caption line and five silent speakers; a test starts sounds, moves time
// on and reads the line. The clips are members with initialisers, so they exist before the
// constructor body hands them to the speakers.
class CaptionLineTest : public testing_support::SceneTest {
 protected:
  CaptionLineTest() {
    // The comfort setup is shared by the whole process, so each test starts from its defaults
    // rather than from the mode an earlier test chose.
    ComfortSetup::ResetCurrent();
    engine::Resources::ClearRoot();
    // French makes the table's text differ from the English fallback in each entry: "[Pet]" on the
    // line proves that the key was looked up, where "[Fart]" would mean the fallback.
    Localization::AddTSV("Brennick_Localization", "French");
    LoadScene("Captions", [this](engine::Scene& scene) {
      GameObject& back = scene.CreateGameObject("Caption Backdrop");
      back.AddComponent<engine::RectTransform>();
      line = &back.AddComponent<CaptionLine>();
      line->backdrop = back.AddComponent<engine::Image>();
      GameObject& text = scene.CreateGameObject("Caption Text", &back.transform());
      label = &text.AddComponent<engine::TextLabel>();
      line->label = *label;
      poo =
          &Speaker(scene, "Poo", fart, {{fart, "caption_fart", "[Fart]", CaptionKind::kSoundOnly}});
      toilet = &Speaker(
          scene, "Skibidi", theme,
          {{theme, "caption_skibidi_theme", "[Skibidi Toilet sings]", CaptionKind::kSoundLed}});
      // The walker has no clip of its own, because steps are played as one-shots. Its two clips
      // share one key, which is what lets them count as one caption.
      walker = &Speaker(scene, "Walker", nullptr,
                        {{stepA, "caption_footsteps", "[Footsteps]", CaptionKind::kSoundOnly},
                         {stepB, "caption_footsteps", "[Footsteps]", CaptionKind::kSoundOnly}});
      dryer = &Speaker(
          scene, "Dryer", whoosh,
          {{whoosh, "caption_hand_dryer", "[A hand dryer roars]", CaptionKind::kSoundOnly}});
      kazoo = &Speaker(scene, "Kazoo", toot,
                       {{toot, "caption_kazoo", "[A kazoo plays]", CaptionKind::kSoundOnly}});
    });
    // Drops whatever loading the table and scene logged, so that a test counts only its own
    // warnings.
    log.Clear();
  }
  ~CaptionLineTest() override {
    ComfortSetup::ResetCurrent();
    LocalizationReset::init();
    Localization::CurrentLanguage = "English";
  }

  // Play on awake is switched off so that a sound starts only when a test asks for it. The scene
  // owns the object; the returned reference is good only while that scene lives.
  static engine::AudioSource& Speaker(engine::Scene& scene, const std::string& name,
                                      AudioClipPtr clip, std::vector<SoundCaption::Entry> entries) {
    GameObject& object = scene.CreateGameObject(name);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(std::move(clip));
    object.AddComponent<SoundCaption>().entries = std::move(entries);
    return source;
  }

  // The mode is saved first because ApplySaved takes no argument and works from the stored
  // preferences.
  static void Choose(CaptionMode mode) {
    engine::PlayerPrefs::SetInt("captionsComfortSetup", static_cast<int>(mode));
    ComfortSetup::ApplySaved();
  }

  const AudioClipPtr fart = Clip("fart", 0.5f);
  const AudioClipPtr theme = Clip("theme", 3.0f);
  const AudioClipPtr stepA = Clip("step A", 0.2f);
  const AudioClipPtr stepB = Clip("step B", 0.2f);
  const AudioClipPtr whoosh = Clip("dryer", 3.0f);
  const AudioClipPtr toot = Clip("kazoo", 3.0f);
  // These point into the scene and own nothing; the constructor's scene callback fills them.
  CaptionLine* line = nullptr;
  engine::TextLabel* label = nullptr;
  engine::AudioSource* poo = nullptr;
  engine::AudioSource* toilet = nullptr;
  engine::AudioSource* walker = nullptr;
  engine::AudioSource* dryer = nullptr;
  engine::AudioSource* kazoo = nullptr;
};

TEST_F(CaptionLineTest, APrankSoundShowsItsCaptionInTheGamesLanguage) {
  poo->Play();
  Tick();
  EXPECT_EQ(line->Shown(), Strings{"[Pet]"});
  EXPECT_EQ(label->VisibleText(), "[Pet]");
  EXPECT_EQ(log.Count(engine::LogType::kWarning), 0u);
}

TEST_F(CaptionLineTest, WithCaptionsOffNothingShows) {
  // The two sounds are of different kinds, sound-only and sound-led, so both must stay hidden when
  // captions are off.
  Choose(CaptionMode::kOff);
  poo->Play();
  toilet->Play();
  Tick(5);
  EXPECT_TRUE(line->Shown().empty());
  EXPECT_EQ(label->VisibleText(), "");
}

TEST_F(CaptionLineTest, TheCaptionStaysWhileTheSoundPlaysThenLingersFadesAndClears) {
  poo->Play();
  // Advance takes a step, not a point in time, so the later calls subtract the time already
  // reached: 0.45, then 1.4, 1.75 and 2.05 s after the start.
  Advance(0.45f);
  EXPECT_EQ(line->Shown(), Strings{"[Pet]"}) << "the sound still plays";
  // The fart ends at 0.5 s; its caption stays a second more at full strength (to 1.5 s), then
  // fades over half a second (to 2.0 s).
  Advance(1.4f - 0.45f);
  // The last two hex digits of the colour are its opacity. At 1.4 s the caption has lingered 0.9 s
  // of its one second, so it is still FF.
  EXPECT_EQ(label->Text(), "<color=#FFFFFFFF>[Pet]</color>");
  Advance(1.75f - 1.4f);
  // Shown keeps listing a fading caption; at 1.75 s, halfway through the fade, only the opacity in
  // the label's text has changed.
  EXPECT_EQ(line->Shown(), Strings{"[Pet]"});
  EXPECT_NE(label->Text(), "<color=#FFFFFFFF>[Pet]</color>") << "half faded";
  Advance(2.05f - 1.75f);
  EXPECT_TRUE(line->Shown().empty());
  EXPECT_EQ(label->Text(), "");
  EXPECT_EQ(line->backdrop->Color().a, 0.0f);
}

TEST_F(CaptionLineTest, SoundLedCaptionsWaitForAllSoundsAndGoAtOnceWhenTurnedOff) {
  toilet->Play();
  Tick();
  EXPECT_TRUE(line->Shown().empty()) << "the singing toilet is in plain view";
  // The theme is not played again: the line must pick up a sound that was already running when the
  // mode changed.
  Choose(CaptionMode::kAll);
  Tick();
  EXPECT_EQ(line->Shown(), Strings{"[Skibidi Toilet chante]"});
  // The 3 s theme is still playing here, and a single tick must clear its caption without the
  // usual linger and fade.
  Choose(CaptionMode::kSoundOnly);
  Tick();
  EXPECT_TRUE(line->Shown().empty());
}

TEST_F(CaptionLineTest, OneShotStepsShowOneCaptionHoweverManyClipsTheyUse) {
  walker->PlayOneShot(stepA);
  Tick();
  walker->PlayOneShot(stepB);
  Tick();
  EXPECT_EQ(line->Shown(), Strings{"[Bruits de pas]"});
}

TEST_F(CaptionLineTest, SoundsAtOnceStackNewestLastAndANewOneTakesTheOldestEndedOnesPlace) {
  dryer->Play();
  Tick();
  kazoo->Play();
  Tick();
  EXPECT_EQ(line->Shown(), (Strings{"[Un sèche-mains vrombit]", "[Un kazoo joue]"}));
  EXPECT_EQ(label->VisibleText(), "[Un sèche-mains vrombit]\n[Un kazoo joue]");
  poo->Play();
  Tick();
  // The steps below rely on three sounds filling the line, so a different limit stops the test
  // here.
  ASSERT_EQ(CaptionLine::kMaxLines, 3);
  // Three sounds still playing keep their lines: the steps wait.
  walker->PlayOneShot(stepA);
  Tick(3);
  EXPECT_EQ(line->Shown(), (Strings{"[Un sèche-mains vrombit]", "[Un kazoo joue]", "[Pet]"}));
  // The fart has ended and only lingers: the next step takes its line.
  Advance(0.6f);
  walker->PlayOneShot(stepA);
  Tick();
  EXPECT_EQ(line->Shown(),
            (Strings{"[Un sèche-mains vrombit]", "[Un kazoo joue]", "[Bruits de pas]"}));
}

TEST_F(CaptionLineTest, AnEnglishGameShowsTheEnglishCaption) {
  // Loading the table again switches the language under a scene that is already built, so the
  // caption text cannot have been fixed at load time.
  Localization::AddTSV("Brennick_Localization", "English");
  poo->Play();
  Tick();
  EXPECT_EQ(line->Shown(), Strings{"[Fart]"});
}

// A judged lap moves the player to a room put back as it was: what only lingers there goes at
// once; a sound still playing keeps its line.
TEST_F(CaptionLineTest, AJudgedLapDropsTheLingeringCaptionsAndKeepsThePlayingOnes) {
  poo->Play();
  dryer->Play();
  // The fart ended 0.1 s ago and lingers; the dryer has more than two seconds left.
  Advance(0.6f);
  ASSERT_EQ(line->Shown(), (Strings{"[Pet]", "[Un sèche-mains vrombit]"}));
  // No tick follows, so the line must drop the caption and rewrite its label within the event call
  // itself.
  RunEvents::lapJudged.Invoke(LapJudged{});
  EXPECT_EQ(line->Shown(), Strings{"[Un sèche-mains vrombit]"});
  EXPECT_EQ(label->Text(), "<color=#FFFFFFFF>[Un sèche-mains vrombit]</color>");
}

}  // namespace

/*
 * Builds the line of text at the bottom of the screen, then puts a list of captions on each object
 * whose sound deserves one. An entry pairs a clip with a text key, an English wording and a kind.
 * The objects come from the cast and the anomaly manager, whose references must be set before this
 * runs; an empty one is passed over. The hidden creature does not exist yet, so its caption goes
 * in through its template's build step.
 */
#include "scenes/game/captions.h"

#include <string>
#include <utility>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/anomalies/big_hand_dryer.h"
#include "game/anomalies/coin_in_urinal.h"
#include "game/anomalies/fire_sprinkler_system.h"
#include "game/anomalies/npc_hidden.h"
#include "game/anomalies/tralalero_tralala.h"
#include "game/captions/sound_caption.h"
#include "game/flamethrower/flamethrower.h"
#include "scenes/kit/sounds.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Entry = SoundCaption::Entry;

// The kind belongs to the entry, not to the object: the diarrhoea's noises are sound-only, while
// the explosion from the same object is sound-led.
constexpr CaptionKind kOnly = CaptionKind::kSoundOnly;
constexpr CaptionKind kLed = CaptionKind::kSoundLed;

// Under the game canvas (5), whose fail and black screens must cover the captions too; over the
// touch controls (0), which never reach the bottom middle.
constexpr int kSortingOrder = 4;
constexpr float kWidth = 960;
constexpr float kBottom = 36;

// A null object is skipped, so callers can pass a reference's object without testing it. A second
// call would add a second component, so all the captions of one object go in one list.
void Caption(GameObject* object, std::vector<Entry> entries) {
  if (!object) return;
  object->AddComponent<SoundCaption>().entries = std::move(entries);
}

}  // namespace

CaptionLine& BuildCaptions(engine::Scene& scene, const Cast& cast, AnomaliesManager& anomalies) {
  GameObject& canvasObject = scene.CreateGameObject("Caption Canvas");
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution({1280, 720}, 1.0f);
  canvas.SetSortingOrder(kSortingOrder);

  // Anchored and pivoted at the bottom centre, the strip reaches 480 units to either side and
  // starts 36 above the edge. Only its width and place are fixed here; its height is zero.
  GameObject& back = scene.CreateGameObject("Caption Backdrop", &canvasObject.transform());
  back.AddComponent<engine::RectTransform>().SetLayout({0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                                                       {0, kBottom}, {kWidth, 0});
  auto& backdrop = back.AddComponent<engine::Image>();
  backdrop.SetRaycastTarget(false);
  GameObject& text = scene.CreateGameObject("Caption Text", &back.transform());
  // Stretched over the backdrop less one margin on each side: the size is a difference from the
  // parent's, so twice the margin comes off.
  text.AddComponent<engine::RectTransform>().SetLayout(
      {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * CaptionLine::kMargin, -2 * CaptionLine::kMargin});
  auto& label = text.AddComponent<engine::TextLabel>();
  label.SetFontSize(30);
  label.SetAlignment(engine::TextAlignment::kCenter);
  auto& line = back.AddComponent<CaptionLine>();
  line.label = label;
  line.backdrop = backdrop;

  const kit::SoundBank& sounds = kit::Sounds();
  // The walker's steps, never the player's own (which play other clips, on the player).
  Caption(cast.walker.root, {{sounds.walkerStep01, "caption_footsteps", "[Footsteps]", kOnly},
                             {sounds.walkerStep02, "caption_footsteps", "[Footsteps]", kOnly}});
  Caption(cast.kazoo ? &cast.kazoo->gameObject() : nullptr,
          {{sounds.kazoo, "caption_kazoo", "[A kazoo plays]", kOnly}});
  for (engine::GameObject* poo : {anomalies._poo01.Get(), anomalies._poo02.Get()}) {
    Caption(poo, {{sounds.fart, "caption_fart", "[Fart]", kOnly}});
  }
  Caption(anomalies._diarrhea.Get(),
          {{sounds.diarrhea, "caption_diarrhea", "[Diarrhoea noises from a cubicle]", kOnly},
           {sounds.explosion, "caption_explosion", "[Explosion]", kLed}});
  // This reference is to a component, so it has to be tested before its game object is asked for.
  if (BigHandDryer* dryer = anomalies._bigHandDryer.Get()) {
    Caption(&dryer->gameObject(),
            {{sounds.handDryer, "caption_hand_dryer", "[A hand dryer roars]", kOnly}});
  }
  Caption(anomalies._skibidiToilet.Get(),
          {{sounds.skibidiTheme, "caption_skibidi_theme", "[Skibidi Toilet sings]", kLed}});
  Caption(anomalies._tungTungTungSahur.Get(),
          {{sounds.tungTheme, "caption_tung_theme", "[Tung Tung Tung Sahur's theme]", kLed}});
  GameObject* armed = anomalies._tralaleroTralala.Get();
  if (TralaleroTralala* shark = armed ? armed->GetComponent<TralaleroTralala>() : nullptr) {
    // The theme plays on the shark's trigger volume, which carries the show.
    if (engine::Transform* volume = shark->_shark->transform().Find("Tralalero Trigger")) {
      // The volume is found by its name, so renaming it would drop this caption without an error.
      Caption(&volume->gameObject(), {{sounds.tralaleroTheme, "caption_tralalero_theme",
                                       "[Tralalero Tralala's theme]", kLed}});
    }
  }
  Caption(anomalies._ptDoor.Get(), {{sounds.doorSlam, "caption_door_slam", "[A door slams]", kLed},
                                    {sounds.fart, "caption_fart", "[Fart]", kLed}});
  if (CoinInUrinal* coin = anomalies._coinInUrinal.Get()) {
    Caption(&coin->gameObject(), {{sounds.coin, "caption_coin", "[A coin jingles]", kLed}});
  }
  Caption(anomalies._infinitePee.Get(),
          {{sounds.infinitePee, "caption_infinite_pee", "[Peeing that never stops]", kLed}});
  if (FireSprinklerSystem* sprinkler = anomalies._fireSprinklerSystem.Get()) {
    Caption(&sprinkler->gameObject(),
            {{sounds.sprinkler, "caption_sprinkler", "[A fire alarm rings; water sprays]", kLed}});
  }
  if (Flamethrower* flamethrower = anomalies._flamethrower.Get()) {
    // The roar plays on the flames, under the device.
    if (engine::GameObject* flames = flamethrower->_flameParticles.Get()) {
      Caption(flames, {{sounds.flame, "caption_flame", "[Flames roar]", kLed}});
    }
  }
  Caption(anomalies._middleFinger.Get(),
          {{sounds.middleFinger, "caption_middle_finger", "[A mocking sting]", kLed}});
  // The hidden creature is a copy made at each arming: its template gets the caption.
  if (NPCHidden* hidden =
          anomalies._npcHidden.Get() ? anomalies._npcHidden->GetComponent<NPCHidden>() : nullptr) {
    engine::Prefab& creature = hidden->_template;
    // The old build step is moved into the new one and runs first, so the copy is complete before
    // its caption is added. The clip is captured by value, which leaves the step independent of
    // this function's locals. BuildMix wraps the step once more: a copy gets its own parts, then
    // this caption, then its place in the ducking list.
    creature.build = [build = std::move(creature.build), cry = sounds.hiddenDie](GameObject& copy) {
      if (build) build(copy);
      copy.AddComponent<SoundCaption>().entries = {
          {cry, "caption_hidden_cry", "[A dying shriek]", kLed}};
    };
  }
  return line;
}

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "controller/settings/comfort_setup.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/run_events/run_events.h"

// Whether a captioned sound is all the player gets of what makes it, or comes with something to
// see (see CaptionMode).
enum class CaptionKind { kSoundOnly, kSoundLed };

// The caption line at the bottom of the game screen. Each captioned sound that plays holds its
// caption on the line (SoundCaption does, every frame while the sound lasts); when the sound
// ends the caption stays kLingerSeconds so a short sound can be read, then fades over
// kFadeSeconds and goes. Several sounds at once stack, the newest at the bottom, at most
// kMaxLines: a new caption takes the place of the oldest one whose sound has ended, and waits
// while every line's sound still plays (so no two sounds push each other out frame after frame).
// The comfort setting decides which kinds show, and a change takes effect at once, also on the
// captions already shown. Time is real time, as the sounds' is. When a lap is judged the room is
// put back and the player moved on, so the captions whose sound has ended go at once rather than
// linger over the next room.
class CaptionLine : public engine::ScriptBehaviour {
 public:
  static constexpr int kMaxLines = 3;
  static constexpr float kLingerSeconds = 1.0f;
  static constexpr float kFadeSeconds = 0.5f;
  // Canvas units of one line and of the backdrop's margin around the lines.
  static constexpr float kLineHeight = 40.0f;
  static constexpr float kMargin = 10.0f;

  // Set by the scene builder: the text, and a translucent backdrop behind it whose height
  // follows the number of lines.
  engine::Ref<engine::TextLabel> label;
  engine::Ref<engine::Image> backdrop;

  // Whether captions of that kind show under the current comfort setting.
  static bool Shows(CaptionKind kind);

  // Shows the caption of `key` for `owner` (one caption per owner and key, however often it is
  // held), looked up in the game's language with `english` as the fallback, and keeps it up
  // from now on for kLingerSeconds. Does nothing for a kind the setting leaves out.
  void Hold(const void* owner, std::string_view key, std::string_view english, CaptionKind kind);

  // The captions shown now, oldest first, without their fading.
  std::vector<std::string> Shown() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void OnLapJudged(const LapJudged& lap);

  struct Caption {
    const void* owner;
    std::string key;
    std::string text;
    CaptionKind kind;
    float heldUntil;
    int heldInFrame;
  };

  void Show();

  std::vector<Caption> _captions;
  std::string _text;  // what Show last built
};

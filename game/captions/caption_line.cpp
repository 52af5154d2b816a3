/*
 * Keeps a short list of timed captions and draws it as one rich-text string in which each line
 * carries its own opacity. Hold adds an entry or renews one, Update drops those that have faded
 * out, and a judged lap drops those whose sound has stopped. Show rebuilds text and backdrop from
 * the list. It uses label and backdrop without a check, and Awake already calls it, so both must
 * be set before then.
 */
#include "game/captions/caption_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/localization/localization.h"

namespace {

constexpr float kBackdropAlpha = 0.55f;

// Appends "<color=#FFFFFFC0>" for a white of that opacity.
void AppendFadedWhite(std::string& text, float alpha) {
  // The finished tag takes 17 characters and the terminator, and the clamp keeps the opacity to
  // two hex digits: 0.5 gives 127.5, rounded to 128, written "80".
  char tag[24];
  const int n =
      std::snprintf(tag, sizeof tag, "<color=#FFFFFF%02X>",
                    static_cast<unsigned>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)));
  text.append(tag, static_cast<std::size_t>(n));
}

}  // namespace

bool CaptionLine::Shows(CaptionKind kind) {
  switch (ComfortSetup::Current().captions) {
    case CaptionMode::kOff:
      return false;
    case CaptionMode::kSoundOnly:
      return kind == CaptionKind::kSoundOnly;
    case CaptionMode::kAll:
      return true;
  }
  return false;
}

void CaptionLine::Awake() {
  Show();
}

void CaptionLine::Hold(const void* owner, std::string_view key, std::string_view english,
                       CaptionKind kind) {
  if (!Shows(kind)) return;
  // A caption held at 10.0 s stays full until 11.0 and is gone at 11.5; each further Hold moves
  // both times on.
  const float until = engine::Time::UnscaledNow() + kLingerSeconds;
  const auto same = [&](const Caption& c) { return c.owner == owner && c.key == key; };
  const int frame = engine::Time::FrameCount();
  if (auto it = std::find_if(_captions.begin(), _captions.end(), same); it != _captions.end()) {
    it->heldUntil = until;
    it->heldInFrame = frame;
    return;
  }
  if (static_cast<int>(_captions.size()) >= kMaxLines) {
    // Held in this frame or the last one: its sound still plays.
    const auto lingering = [frame](const Caption& c) { return c.heldInFrame < frame - 1; };
    // Entries are only ever appended, so the first match is the oldest. With none, the new caption
    // is dropped for now, and its owner's Hold in a later frame tries again.
    const auto oldest = std::find_if(_captions.begin(), _captions.end(), lingering);
    if (oldest == _captions.end()) return;
    _captions.erase(oldest);
  }
  // The text is looked up once, on entry; renewing a caption does not look it up again.
  _captions.push_back(
      {owner, std::string(key), Localization::KeyValue(key, english), kind, until, frame});
  Show();
}

std::vector<std::string> CaptionLine::Shown() const {
  std::vector<std::string> texts;
  for (const Caption& caption : _captions) texts.push_back(caption.text);
  return texts;
}

void CaptionLine::Update() {
  const float now = engine::Time::UnscaledNow();
  std::erase_if(_captions, [now](const Caption& c) {
    return !Shows(c.kind) || now >= c.heldUntil + kFadeSeconds;
  });
  Show();
}

void CaptionLine::OnEnable() {
  RunEvents::Subscribe(this, &CaptionLine::OnLapJudged);
}

void CaptionLine::OnLapJudged(const LapJudged&) {
  // In frame 100 a caption held in frame 99 still counts as sounding, since its owner may not have
  // called Hold yet in this frame.
  const int frame = engine::Time::FrameCount();
  // Held in this frame or the last one: its sound still plays, in the room the player is in.
  const auto ended = [frame](const Caption& c) { return c.heldInFrame < frame - 1; };
  if (std::erase_if(_captions, ended) > 0) Show();
}

void CaptionLine::OnDisable() {
  RunEvents::UnsubscribeAll(this);
  _captions.clear();
  Show();
}

void CaptionLine::Show() {
  const float now = engine::Time::UnscaledNow();
  // Built every frame while a caption shows, into the same buffer: no allocation once it has
  // grown to the longest line-up.
  std::string& text = _text;
  text.clear();
  float strongest = 0.0f;
  for (const Caption& caption : _captions) {
    // Before heldUntil the value exceeds 1 and is clamped to full; 0.25 s after it, half the fade
    // is over and alpha is 0.5.
    const float alpha = std::clamp(1.0f - (now - caption.heldUntil) / kFadeSeconds, 0.0f, 1.0f);
    strongest = std::max(strongest, alpha);
    if (!text.empty()) text += '\n';
    AppendFadedWhite(text, alpha);
    text += caption.text;
    text += "</color>";
  }
  if (label->Text() != text) label->SetText(text);
  engine::Image& back = *backdrop;
  // The backdrop follows the strongest line, so it fades only when the last captions do.
  back.SetColor({0.0f, 0.0f, 0.0f, kBackdropAlpha * strongest});
  if (auto* rect = back.gameObject().GetComponent<engine::RectTransform>()) {
    const float lines = static_cast<float>(_captions.size());
    // Three lines give 3 * 40 + 2 * 10 = 140 units, and no lines give 0, without the margins. The
    // width is kept as it was.
    const engine::Vector2 size{rect->SizeDelta().x,
                               lines > 0 ? lines * kLineHeight + 2 * kMargin : 0.0f};
    if (size.y != rect->SizeDelta().y) rect->SetSizeDelta(size);
  }
}

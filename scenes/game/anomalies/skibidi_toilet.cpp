#include <cmath>

#include "engine/media/animation.h"
#include "engine/media/light.h"
#include "game/anomalies/skibidi_toilet.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/characters.h"
#include "scenes/kit/effects.h"

namespace {

// A legacy clip that bobs and sways the singing head.
engine::AnimationClipPtr SingClip() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "Sing";
  clip->length = 0.7f;
  clip->pose = [](const engine::AnimationSample& sample) {
    engine::Transform* head = sample.target.transform().Find("Skibidi Toilet Head");
    if (!head) return;
    const float t = sample.normalizedTime * 2.0f * engine::Mathf::PI;
    head->SetLocalPosition({0, 0.62f + 0.06f * std::sin(t * 2.0f), 0.07f});
    head->SetLocalEulerAngles({0, 0, 12.0f * std::sin(t)});
  };
  return clip;
}

}  // namespace

// The toilet with the singing head, out in the room by the urinals, lit green.
void BuildSkibidiToilet(const AnomalyBuild& b) {
  engine::GameObject& toilet =
      kit::BuildToiletWithHead(b.scene, "Skibidi Toilet", b.root, {2.7f, 0, 6.6f}, {0, 270, 0});
  RoomTrigger(toilet, {2.4f, 2.4f}, {0, 0, 0.6f}, "SkibidiToiletTrigger");
  kit::AddNoticedSound(toilet, b.sounds.skibidiTheme, 0.85f, true)
      .SetGroup(engine::AudioGroup::kMusic);
  auto& animation = toilet.AddComponent<engine::Animation>();
  animation.SetClip(SingClip());
  animation.SetPlayAutomatically(false);
  // A sickly green glow on the head and the floor round it, from the moment it is switched on.
  kit::Glowing(b.scene, "Skibidi Glow", &toilet.transform(), {0, 1.1f, 0.6f}, {0.4f, 1.0f, 0.3f, 1},
               2.5f, 2.0f);
  engine::GameObject& light =
      kit::Group(b.scene, "Skibidi Light", &toilet.transform(), {0, 1.6f, 0.5f});
  auto& lamp = light.AddComponent<engine::Light>();
  lamp.SetIntensity(2.0f);
  lamp.SetRange(4.0f);
  light.SetActive(false);
  toilet.AddComponent<SkibidiToilet>()._light = light;
  b.manager._skibidiToilet = toilet;
}

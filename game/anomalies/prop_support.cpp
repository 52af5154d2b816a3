/*
 * Builds the props' error lines, settles their shakes, and turns the comfort settings into pace,
 * volume and vibration.
 */
#include "game/anomalies/prop_support.h"

#include "controller/settings/comfort_setup.h"
#include "engine/core/platform.h"

namespace prop_support {

std::string MissingLine(const engine::Component& prop, std::string_view propName,
                        std::string_view what) {
  return std::string(propName) + " on \"" + prop.Name() + "\": " + std::string(what);
}

void SettleShake(const engine::TweenHandle& shake) {
  // Completing moves the tween to its end value; a handle with no running tween is left alone.
  if (shake.IsActive()) shake.Kill(/*complete=*/true);
}

void Vibrate() {
  // The player asked to be spared the jolts of the spring-out anomalies.
  if (ComfortSetup::Current().noJumpScares) return;
  engine::Handheld::Vibrate();
}

SpringOut CurrentSpringOut() {
  const ComfortOptions& comfort = ComfortSetup::Current();
  return {comfort.SpringOutSlowdown(), comfort.SpringOutVolume()};
}

void PlaySoftened(engine::AudioSource& audio, float volume, std::optional<float>& sceneVolume) {
  // Scaling starts from the noted volume: 0.8 at half gives 0.4 on each show, not 0.4 and then
  // 0.2.
  if (!sceneVolume) sceneVolume = audio.Volume();
  audio.SetVolume(*sceneVolume * volume);
  audio.Play();
}

}  // namespace prop_support

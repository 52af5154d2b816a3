#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/media/audio_source.h"
#include "engine/tween/tween.h"

// What every anomaly prop does with its references: a prop is armed, started and reset from the
// room's reset and the player's triggers, so a reference the scene left unset must cost one
// logged error, never an aborted room reset or an error every frame.
namespace prop_support {

// "PTDoor on \"Door\": _door is not set", so the scene's slip is easy to find.
std::string MissingLine(const engine::Component& prop, std::string_view propName,
                        std::string_view what);

// Logs the missing line when the reference is empty; true when it is set.
template <class T>
bool CheckSet(const engine::Component& prop, std::string_view propName,
              const engine::Ref<T>& reference, std::string_view fieldName) {
  if (reference) return true;
  engine::Debug::LogError(MissingLine(prop, propName, std::string(fieldName) + " is not set"));
  return false;
}

// The component of that type on the prop's own object, or null with the missing line logged.
template <class T>
T* OwnComponent(const engine::Component& prop, std::string_view propName,
                std::string_view componentName) {
  T* found = prop.GetComponent<T>();
  if (!found) {
    engine::Debug::LogError(
        MissingLine(prop, propName, "no " + std::string(componentName) + " on its object"));
  }
  return found;
}

// Ends a shake on its rest value: a shake killed mid-swing would leave its object displaced.
void SettleShake(const engine::TweenHandle& shake);

// One short vibration of the device, unless the player asked for no jump scares.
void Vibrate();

// How a spring-out plays with "no jump scares": its sudden moves take `slowdown` times longer
// and its sounds play at `volume` of their own; both 1 with the switch off. Read each time a
// show starts, so a change on the comfort page holds from the next show on.
struct SpringOut {
  float slowdown = 1.0f;
  float volume = 1.0f;

  float Seconds(float seconds) const { return seconds * slowdown; }
};
SpringOut CurrentSpringOut();

// Plays the source's clip at the volume the scene gave it times `volume`. The scene's volume is
// noted in `sceneVolume` the first time, so that softening one show never quiets the next.
void PlaySoftened(engine::AudioSource& audio, float volume, std::optional<float>& sceneVolume);

}  // namespace prop_support

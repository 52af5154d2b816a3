#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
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

// One short vibration of the device.
void Vibrate();

}  // namespace prop_support

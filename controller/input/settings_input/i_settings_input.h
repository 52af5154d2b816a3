#pragma once

#include "engine/core/delegate.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// What opens and closes the settings panel: a key on the keyboard, or the on-screen button
// under touch input. The panel listens to OnOpenSettings and toggles itself; the handler that
// raised the event then puts the cursor in the state the panel's new state needs.
class ISettingsInput {
 public:
  virtual ~ISettingsInput() = default;

  virtual engine::Event<>& OnOpenSettings() = 0;
  // The panel this handler serves; its active flag is what "open" means.
  virtual void SetSettingsField(const engine::Ref<engine::GameObject>& settingsField) = 0;
  // Applies the cursor state that fits the panel's current state.
  virtual void UpdateUIInput() = 0;
};

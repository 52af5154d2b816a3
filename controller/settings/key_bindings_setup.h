#pragma once

#include <string>
#include <vector>

#include "controller/input/key_bindings.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

// The key page of the settings panel: one button per keyboard action showing its key; a click
// waits for the next key, which is bound unless another action has it (then the page says so
// and nothing changes); the pad's back button or Start stops waiting and keeps the key. A reset
// button puts every default key back. The keys live in
// KeyBindings and are saved in its own section.
//
// Sits on the settings canvas; Settings::Initialize initialises it (it does nothing before).
class KeyBindingsSetup : public engine::ScriptBehaviour {
 public:
  // Set by the scene builder: one button and its label per KeyAction, in the enum's order.
  std::vector<engine::Ref<engine::Button>> keyButtons;
  std::vector<engine::Ref<engine::TextLabel>> keyLabels;
  engine::Ref<engine::Button> resetButton;
  engine::Ref<engine::TextLabel> message;
  // The page; a capture ends when it is hidden.
  engine::Ref<engine::GameObject> page;

  static constexpr const char* kWaitingText = "Press a key";

  // The action's name as the page shows it, in the game's language.
  static std::string ActionText(KeyAction action);

  // Loads the saved keys and shows them.
  void Initialize();
  // Waits for the key of `action`.
  void BeginCapture(KeyAction action);
  void ResetToDefaults();

  void Update() override;
  // A menu, so it works over a paused game too.
  bool RunsWhilePaused() const override { return true; }
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void ShowKeys();
  void EndCapture();

  bool _initialized = false;
  int _capturing = -1;
  bool _ending = false;
};

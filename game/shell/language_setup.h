#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/dropdown.h"

// The settings panel's language dropdown: "System" first, then every language of the shipped
// table by its own name ("Français"); the saved choice shown. Picking one saves it and changes
// the texts on screen at once (LanguageChoice::Choose). Sits on the settings canvas.
class LanguageSetup : public engine::ScriptBehaviour {
 public:
  // Set with the scene.
  engine::Ref<engine::Dropdown> dropdown;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // The pick takes effect here, after the dropdown's own handling of the click.
  void Update() override;
  bool RunsWhilePaused() const override { return true; }

  // The choices in the dropdown's order: "System", then the table's languages.
  const std::vector<std::string>& Choices() const { return _choices; }

 private:
  void Fill();
  void Relabel();
  void Picked(int index);

  std::vector<std::string> _choices;
  std::string _picked;
};

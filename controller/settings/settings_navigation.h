#pragma once

#include <vector>

#include "controller/settings/menu_navigation.h"
#include "controller/settings/settings_pages.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/selectable.h"

// The open settings panel's rows under a game controller: up and down (d-pad or left stick) move
// the focus from control to control of the page shown, then on to the footer's (the close
// button), wrapping at both ends; left and right change the focused slider, toggle or dropdown;
// the bottom face button presses it (at the end of the frame). The focus starts on the page's first
// control whenever the panel opens or the page turns. Its ring shows while the pad is what the
// player uses.
//
// The page's controls are read from the page as it stands (active and interactable ones, in
// the order they were made), so a row added to a page is reached without further wiring.
class SettingsNavigation : public engine::ScriptBehaviour {
 public:
  // Set by the scene builder.
  engine::Ref<SettingsPages> pages;
  engine::Ref<engine::GameObject> panel;
  std::vector<engine::Ref<engine::Selectable>> footer;

  void Update() override;
  // A menu, so it works over a paused game too.
  bool RunsWhilePaused() const override { return true; }
  void LateUpdate() override;
  void OnDisable() override;

  // The control the pad works on; null while the panel is closed.
  engine::Selectable* Focused() const;

 private:
  std::vector<engine::Selectable*> Controls() const;
  void Ring(engine::Selectable* control);

  MenuSteps _steps;
  bool _open = false;
  int _page = -1;
  int _focus = 0;
  engine::Ref<engine::Selectable> _ringed;
  // Pressed this frame, acted on in LateUpdate.
  engine::Ref<engine::Selectable> _pressed;
};

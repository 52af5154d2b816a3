#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/text.h"

// The pages of the settings panel's window, one shown at a time, turned by the arrow buttons on
// either side of the title or a game controller's shoulder buttons while the panel is open; the
// title names the page shown and the page number says which it is of how many. The first page
// is the one the panel opens with in a new scene.
class SettingsPages : public engine::ScriptBehaviour {
 public:
  struct Page {
    engine::Ref<engine::GameObject> root;
    std::string title;
    // Looked up again when the language changes; a title without one stays.
    std::string titleKey;
  };

  // Set by the scene builder.
  std::vector<Page> pages;
  engine::Ref<engine::TextLabel> title;
  // Optional: where the window says which page is open of how many ("2/5").
  engine::Ref<engine::TextLabel> pageNumber;

  void Awake() override { ShowPage(0); }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // A menu, so it works over a paused game too.
  bool RunsWhilePaused() const override { return true; }

  int CurrentPage() const { return _current; }
  // Shows page `index`, wrapping around at both ends.
  void ShowPage(int index);
  void NextPage() { ShowPage(_current + 1); }
  void PreviousPage() { ShowPage(_current - 1); }

 private:
  void Relabel();

  int _current = 0;
};

/*
 * Keeps marathon mode as a saved 0 or 1 and mirrors it in a checkmark. The saved value is the one
 * source of truth: Toggle writes the opposite of what IsOn reads, and Show reads it again for the
 * checkmark.
 */
#include "game/shell/marathon_switch.h"

#include "controller/utils/save_load/prefs_saver.h"
#include "engine/core/debug.h"
#include "engine/storage/player_prefs.h"
#include "game/localization/localization.h"

void MarathonSwitch::OnEnable() {
  button->OnClick().AddListener(engine::Delegate<void()>::Bind(this, &MarathonSwitch::Toggle));
}

void MarathonSwitch::OnDisable() {
  if (engine::Button* b = button.Get()) {
    b->OnClick().RemoveListener(engine::Delegate<void()>::Bind(this, &MarathonSwitch::Toggle));
  }
}

void MarathonSwitch::Start() {
  label->SetText(Localization::KeyValue("btn_marathon", "Marathon"));
  Show();
}

void MarathonSwitch::Toggle() {
  // A damaged value reads as off, so the first click after it turns the mode on.
  PrefsSaver(kGlobalSaveKey).Save(kLocalKey, IsOn() ? 0 : 1);
  Show();
}

bool MarathonSwitch::IsOn() {
  PrefsSaver saver(kGlobalSaveKey);
  bool on = false;
  bool damaged = false;
  // The key exists but gives no int, so it was stored as another type; the range check below is
  // then skipped.
  if (engine::PlayerPrefs::HasKey(std::string(kLocalKey) + kGlobalSaveKey) &&
      !engine::PlayerPrefs::Store().Find<int>(std::string(kLocalKey) + kGlobalSaveKey)) {
    damaged = true;
    engine::Debug::LogWarning(std::string("Saved \"") + kLocalKey + kGlobalSaveKey +
                              "\" is not a number; marathon mode is off.");
  }
  if (!damaged) {
    saver.Load<int>(kLocalKey, [&](int value) {
      // A saved 2, for example, gets a warning, leaves the mode off and is overwritten with 0.
      if (value == 0 || value == 1) {
        on = value == 1;
        return;
      }
      damaged = true;
      engine::Debug::LogWarning(std::string("Saved \"") + kLocalKey + kGlobalSaveKey + "\" is " +
                                std::to_string(value) + ", neither 0 nor 1; marathon mode is off.");
    });
  }
  // Put right at once, so the damage costs its one warning and no more.
  if (damaged) saver.Save(kLocalKey, 0);
  return on;
}

void MarathonSwitch::Show() {
  checkmark->SetActive(IsOn());
}

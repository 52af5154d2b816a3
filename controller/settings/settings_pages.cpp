/*
 * Shows one settings page at a time and keeps the title and page number in step with it. Page
 * turns and language changes all end in ShowPage, the one place that sets the current index.
 */
#include "controller/settings/settings_pages.h"

#include "controller/settings/settings_texts.h"
#include "engine/input/input.h"

void SettingsPages::ShowPage(int index) {
  if (pages.empty()) return;
  const int count = static_cast<int>(pages.size());
  // In C++ % keeps the sign, so count is added before the second modulo: with five pages, -1
  // becomes 4 and 5 becomes 0.
  _current = ((index % count) + count) % count;
  for (int i = 0; i < count; ++i) pages[i].root->SetActive(i == _current);
  title->SetText("<b>" + pages[_current].title + "</b>");
  if (engine::TextLabel* number = pageNumber.Get()) {
    number->SetText(std::to_string(_current + 1) + "/" + std::to_string(count));
  }
}

void SettingsPages::OnEnable() {
  SettingsTexts::OnChanged().Subscribe(
      engine::Delegate<void()>::Bind(this, &SettingsPages::Relabel));
}

void SettingsPages::OnDisable() {
  SettingsTexts::OnChanged().Unsubscribe(
      engine::Delegate<void()>::Bind(this, &SettingsPages::Relabel));
}

void SettingsPages::Relabel() {
  for (Page& page : pages) {
    if (!page.titleKey.empty()) page.title = SettingsTexts::Get(page.titleKey, page.title);
  }
  ShowPage(_current);
}

void SettingsPages::Update() {
  if (pages.empty() || !title->gameObject().ActiveInHierarchy()) return;  // the panel is closed
  using engine::GamepadButton;
  using engine::Input;
  // Both shoulders in one frame cancel out: one page forward, then one back.
  if (Input::GetGamepadButtonDown(GamepadButton::kRightShoulder)) NextPage();
  if (Input::GetGamepadButtonDown(GamepadButton::kLeftShoulder)) PreviousPage();
}

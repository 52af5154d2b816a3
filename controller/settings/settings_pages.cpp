#include "controller/settings/settings_pages.h"

void SettingsPages::ShowPage(int index) {
  if (pages.empty()) return;
  const int count = static_cast<int>(pages.size());
  _current = ((index % count) + count) % count;
  for (int i = 0; i < count; ++i) pages[i].root->SetActive(i == _current);
  title->SetText("<b>" + pages[_current].title + "</b>");
}

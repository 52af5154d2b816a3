/*
 * Holds the one lookup and the one change event in the process's ControllerContext, and resolves
 * each text through them, falling back to English.
 */
#include "controller/settings/settings_texts.h"

#include <utility>

#include "controller/context/controller_context.h"

namespace {

SettingsTexts::Lookup& Current() {
  static SettingsTexts::Lookup& lookup = ControllerContext::Process().Hold<SettingsTexts::Lookup>();
  return lookup;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search goes on after the inserted text, so a replacement containing `from` is not replaced
  // again. `from` must not be empty.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

void SettingsTexts::SetLookup(Lookup lookup) {
  // Does not invoke OnChanged; words already on screen wait for Changed().
  Current() = std::move(lookup);
}

std::string SettingsTexts::Get(std::string_view key, std::string_view english) {
  if (!Current()) return std::string(english);
  std::string text = Current()(key, english);
  // An empty answer counts as a missing translation.
  return text.empty() ? std::string(english) : text;
}

engine::Event<>& SettingsTexts::OnChanged() {
  static engine::Event<>& changed = ControllerContext::Process().Hold<engine::Event<>>(
      &engine::StateContext::KeepAsIs<engine::Event<>>);
  return changed;
}

std::string SettingsTexts::Format(std::string_view key, std::string_view english,
                                  std::string_view first, std::string_view second) {
  std::string text = Get(key, english);
  ReplaceAll(text, "{0}", first);
  ReplaceAll(text, "{1}", second);
  return text;
}

/*
 * Changing the text or the rich-text flag only marks the runs stale; Runs() rebuilds them at the
 * next read, and VisibleText() joins them.
 */
#include "engine/ui/text.h"

namespace engine {

void TextComponent::SetText(std::string text) {
  _text = std::move(text);
  _runsValid = false;
}

void TextComponent::SetRichText(bool rich) {
  _richText = rich;
  _runsValid = false;
}

const std::vector<TextRun>& TextComponent::Runs() const {
  if (!_runsValid) {
    if (_richText) {
      _runs = ParseRichText(_text);
    } else {
      _runs.clear();
      // Empty text gives no runs rather than one empty run.
      if (!_text.empty()) _runs.push_back({_text, {}});
    }
    _runsValid = true;
  }
  return _runs;
}

std::string TextComponent::VisibleText() const {
  std::string visible;
  for (const TextRun& run : Runs()) visible += run.text;
  return visible;
}

}  // namespace engine

// Any bytes as an emoji table, then as text whose ":code:"s are replaced: the reader fills the
// table or throws a LocalizationError, and the replacement never crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/debug.h"
#include "game/localization/localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Debug::SetConsoleEnabled(false);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Each input starts from an empty table, so that one input's entries cannot hide another's.
  Localization::ClearEmojis();
  try {
    Localization::AddEmojisXML(Localization::TextResource{std::string(text)});
  } catch (const LocalizationError&) {
  }
  Localization::ParseEmojis(text);
  Localization::GetEmoji(text);
  return 0;
}

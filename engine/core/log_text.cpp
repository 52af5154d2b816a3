/*
 * Escapes text for log lines by appending it in the log style.
 */
#include "engine/core/log_text.h"

#include "engine/core/text_escape.h"

namespace engine {

std::string EscapeForLog(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendEscaped(text, EscapeStyle::kLog, out);
  return out;
}

}  // namespace engine

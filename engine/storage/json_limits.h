#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// The deepest nesting of arrays and objects the engine reads from outside JSON text (settings
// files, saved records). The engine's own layouts need a few levels; hostile text nested a
// hundred thousand levels deep would otherwise exhaust the stack of whatever walks it
// recursively (copying, comparing, writing).
inline constexpr std::size_t kMaxJsonDepth = 64;

// The deepest nesting of arrays and objects in JSON text, counted in one pass without parsing
// (text that is not JSON gives some number; the parser refuses it later).
std::size_t JsonNestingDepth(std::string_view text);

}  // namespace engine

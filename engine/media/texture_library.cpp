#include "engine/media/texture_library.h"

#include <map>

#include "engine/core/engine_context.h"

namespace engine {
namespace {

// Ordered, with transparent lookup: a name is found from a string_view without a copy, so the
// renderer's per-frame lookups allocate nothing.
std::map<std::string, ProceduralTexture, std::less<>>& Entries() {
  static auto& entries =
      EngineContext::Process().Hold<std::map<std::string, ProceduralTexture, std::less<>>>();
  return entries;
}

}  // namespace

void TextureLibrary::Add(std::string name, ProceduralTexture texture) {
  Entries().insert_or_assign(std::move(name), std::move(texture));
}

const ProceduralTexture* TextureLibrary::Find(std::string_view name) {
  const auto it = Entries().find(name);
  return it == Entries().end() ? nullptr : &it->second;
}

void TextureLibrary::Remove(std::string_view name) {
  if (const auto it = Entries().find(name); it != Entries().end()) Entries().erase(it);
}

void TextureLibrary::Clear() {
  Entries().clear();
}

}  // namespace engine

#pragma once

#include <string>
#include <string_view>

#include "engine/media/material.h"

namespace engine {

// The named pictures a game shows, made in code: scene builders add a ProceduralTexture under
// a name, and `Material::TextureName` and `Image::Sprite` refer to it. The library lives for the
// process; adding a name again replaces its picture (the renderer paints the new one).
class TextureLibrary {
 public:
  static void Add(std::string name, ProceduralTexture texture);
  // nullptr for a name never added (or removed).
  static const ProceduralTexture* Find(std::string_view name);
  static void Remove(std::string_view name);
  static void Clear();
};

}  // namespace engine

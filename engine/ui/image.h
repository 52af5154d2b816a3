#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

// A sprite by name (the renderer's texture lookup), tinted by the colour; without a sprite it
// draws a plain rectangle of the colour.
class Image final : public Graphic {
 public:
  const std::string& Sprite() const { return _sprite; }
  void SetSprite(std::string name) { _sprite = std::move(name); }

 private:
  std::string _sprite;
};

}  // namespace engine

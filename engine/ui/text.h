#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {

// The three kinds of text a game object can carry. Each holds its text; how it is laid out and
// drawn is up to the renderer.

// A label that reads rich-text tags (<b>, <s>, <color=...>, <size=...>).
class TextLabel : public Component {
 public:
  const std::string& Text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }

 private:
  std::string _text;
};

// Text standing in the 3D room.
class TextMesh3D : public Component {
 public:
  const std::string& Text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }

 private:
  std::string _text;
};

// A plain UI text.
class UIText : public Component {
 public:
  const std::string& Text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }

 private:
  std::string _text;
};

}  // namespace engine

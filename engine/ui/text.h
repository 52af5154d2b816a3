#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/rich_text.h"
#include "engine/math/color.h"

namespace engine {

// Where the text sits in its box (a UI rectangle, or around the object's origin in the room).
enum class TextAlignment {
  kTopLeft,
  kTop,
  kTopRight,
  kLeft,
  kCenter,
  kRight,
  kBottomLeft,
  kBottom,
  kBottomRight,
};

// What the three text kinds share: the text, its size, colour and alignment, and the styled
// runs the renderer draws. With rich text on, the tags of ParseRichText style the runs and are
// not shown (a tag it does not know stays visible text); with it off the text is one plain run.
// A run without a colour or size of its own takes the component's.
class TextComponent : public Component {
 public:
  const std::string& Text() const { return _text; }
  void SetText(std::string text);

  float FontSize() const { return _fontSize; }
  void SetFontSize(float size) { _fontSize = size; }
  engine::Color Color() const { return _color; }
  void SetColor(engine::Color color) { _color = color; }
  TextAlignment Alignment() const { return _alignment; }
  void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
  bool RichText() const { return _richText; }
  void SetRichText(bool rich);

  // Parsed on first use after a change.
  const std::vector<TextRun>& Runs() const;
  // The characters that are shown, tags removed.
  std::string VisibleText() const;

 protected:
  TextComponent(float fontSize, bool richText) : _fontSize(fontSize), _richText(richText) {}

 private:
  std::string _text;
  float _fontSize;
  engine::Color _color = engine::Color::White();
  TextAlignment _alignment = TextAlignment::kTopLeft;
  bool _richText;
  mutable std::vector<TextRun> _runs;
  mutable bool _runsValid = false;
};

// A label that reads rich-text tags (<b>, <i>, <s>, <u>, <color=...>, <size=...>).
class TextLabel : public TextComponent {
 public:
  TextLabel() : TextComponent(36.0f, true) {}
};

// Text standing in the 3D room, facing along the object's forward axis.
class TextMesh3D : public TextComponent {
 public:
  TextMesh3D() : TextComponent(13.0f, true) {}
  // Scene units per unit of font size: a line is FontSize × CharacterSize high.
  float CharacterSize() const { return _characterSize; }
  void SetCharacterSize(float size) { _characterSize = size; }

 private:
  float _characterSize = 0.01f;
};

// A plain UI text: shown exactly as written unless rich text is switched on.
class UIText : public TextComponent {
 public:
  UIText() : TextComponent(14.0f, false) {}
};

}  // namespace engine

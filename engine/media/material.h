#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

// A shape printed on a poster texture, in texture coordinates ([0, 1], origin bottom left).
struct PosterShape {
  enum class Kind { kRectangle, kEllipse };
  Kind kind = Kind::kRectangle;
  Vector2 min;
  Vector2 max{1.0f, 1.0f};
  Color color = Color::Black();
};

// A texture that a renderer generates from this description instead of loading an image.
struct ProceduralTexture {
  enum class Kind {
    kNone,
    // `columns` x `rows` tiles of `primary`, separated by grout lines of `secondary`,
    // `lineWidth` wide as a fraction of a tile.
    kTiles,
    // Alternating `primary` and `secondary` squares.
    kChecker,
    // `columns` vertical stripes alternating `primary` and `secondary`.
    kStripes,
    // `primary` speckled with `secondary`, from `seed`.
    kNoise,
    // A printed sheet: `primary` paper, `shapes` in order, then `text` (lines split at '\n')
    // in `secondary` ink, centred.
    kPoster,
    // A square code that reads like a QR code: `columns` modules a side (11 to 64), three
    // finder squares in the corners, the rest dark or light from a hash of `text`, inside a
    // quiet border; `primary` light, `secondary` dark. The same text gives the same picture.
    kCode,
  };
  Kind kind = Kind::kNone;
  Color primary = Color::White();
  Color secondary = Color::Black();
  int columns = 4;
  int rows = 4;
  float lineWidth = 0.05f;
  std::uint32_t seed = 1;
  std::string text;
  std::vector<PosterShape> shapes;
  // Resolution hint in pixels.
  int width = 256;
  int height = 256;
};

// How a surface looks. Plain data, shared by the renderers that use it: changing a material
// changes every renderer that holds it.
class Material {
 public:
  explicit Material(std::string name = {}) : _name(std::move(name)) {}

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  // The base colour, multiplied with the texture.
  engine::Color Color() const { return _color; }
  void SetColor(engine::Color color) { _color = color; }
  engine::Color EmissionColor() const { return _emissionColor; }
  void SetEmissionColor(engine::Color color) { _emissionColor = color; }
  // Multiplies the emission colour; 0 means no glow.
  float EmissionIntensity() const { return _emissionIntensity; }
  void SetEmissionIntensity(float intensity) { _emissionIntensity = intensity < 0 ? 0 : intensity; }
  // A picture of the TextureLibrary by name; empty for none. A name the library has wins over
  // Texture(); an unknown one leaves Texture() in use.
  const std::string& TextureName() const { return _textureName; }
  void SetTextureName(std::string name) { _textureName = std::move(name); }
  const ProceduralTexture& Texture() const { return _texture; }
  void SetTexture(ProceduralTexture texture) { _texture = std::move(texture); }
  // How often the texture repeats across the UVs.
  Vector2 Tiling() const { return _tiling; }
  void SetTiling(Vector2 tiling) { _tiling = tiling; }
  // Blended by its alpha instead of opaque.
  bool Transparent() const { return _transparent; }
  void SetTransparent(bool transparent) { _transparent = transparent; }
  // 0 (matte) to 1 (mirror-like highlights).
  float Smoothness() const { return _smoothness; }
  void SetSmoothness(float smoothness) { _smoothness = smoothness; }
  // A mirror: at the quality levels that draw reflections it shows the scene reflected in the
  // plane of its front face (the side its local -z points to), tinted by Color(); elsewhere it
  // is drawn as painted, so its texture is the stand-in for the reflection.
  bool Reflective() const { return _reflective; }
  void SetReflective(bool reflective) { _reflective = reflective; }

 private:
  std::string _name;
  engine::Color _color = engine::Color::White();
  engine::Color _emissionColor = engine::Color::Black();
  float _emissionIntensity = 0.0f;
  std::string _textureName;
  ProceduralTexture _texture;
  Vector2 _tiling{1.0f, 1.0f};
  bool _transparent = false;
  float _smoothness = 0.5f;
  bool _reflective = false;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine

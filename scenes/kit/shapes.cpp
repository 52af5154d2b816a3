/*
 * Makes materials and scene objects in layers that build on one another. Glow, Tinted, Tiles and
 * Print start from Paint and change only what sets them apart, while Block goes through Shape and
 * Shape through Group, so naming, parenting and placing happen in one spot. Each material call
 * returns a new material; to share one between objects, pass the same pointer to several shapes.
 */
#include "scenes/kit/shapes.h"

#include <algorithm>
#include <memory>

#include "engine/media/contact_shadow.h"
#include "engine/media/primitives.h"
#include "engine/media/renderer.h"

namespace kit {

engine::MaterialPtr Paint(Color color, float smoothness) {
  auto material = std::make_shared<engine::Material>();
  material->SetColor(color);
  material->SetSmoothness(smoothness);
  return material;
}

// The one colour serves as both surface and emission colour, so the object keeps its hue whatever
// light falls on it.
engine::MaterialPtr Glow(Color color, float intensity) {
  auto material = Paint(color, 0.2f);
  material->SetEmissionColor(color);
  material->SetEmissionIntensity(intensity);
  return material;
}

engine::MaterialPtr Tinted(Color color, float smoothness) {
  auto material = Paint(color, smoothness);
  material->SetTransparent(true);
  return material;
}

engine::MaterialPtr Tiles(Color tile, Color grout, Vector2 size, float tileSize) {
  // One texture holds 4 x 4 tiles; the tiling repeats it so every tile keeps its size.
  constexpr int kTilesPerTexture = 4;
  // A white base leaves the tile and grout colours of the texture untinted.
  auto material = Paint(Color::White(), 0.55f);
  engine::ProceduralTexture texture;
  texture.kind = engine::ProceduralTexture::Kind::kTiles;
  texture.primary = tile;
  texture.secondary = grout;
  texture.columns = kTilesPerTexture;
  texture.rows = kTilesPerTexture;
  texture.lineWidth = 0.06f;
  material->SetTexture(texture);
  // The span is the width one copy of the texture covers. Tiles of 0.25 m give a span of 1 m, so a
  // 3 x 2 m wall repeats the texture 3 x 2 times. The tile size divides here, so it must be above
  // 0.
  const float span = tileSize * kTilesPerTexture;
  // The lower limit of 0.05 keeps a very thin or zero-sized face from getting a tiling of 0.
  material->SetTiling({std::max(size.x / span, 0.05f), std::max(size.y / span, 0.05f)});
  return material;
}

engine::MaterialPtr Print(const engine::ProceduralTexture& texture, float emission) {
  auto material = Paint(Color::White(), 0.1f);
  material->SetTexture(texture);
  // At 0 or below, the emission settings stay as Paint left them; above 0 the sheet glows in the
  // texture's primary colour.
  if (emission > 0.0f) {
    material->SetEmissionColor(texture.primary);
    material->SetEmissionIntensity(emission);
  }
  return material;
}

engine::GameObject& Group(engine::Scene& scene, std::string name, engine::Transform* parent,
                          Vector3 position, Vector3 euler) {
  engine::GameObject& object = scene.CreateGameObject(std::move(name), parent);
  object.transform().SetLocalPosition(position);
  object.transform().SetLocalEulerAngles(euler);
  return object;
}

engine::GameObject& Shape(engine::Scene& scene, std::string name, engine::Transform* parent,
                          engine::Mesh mesh, engine::MaterialPtr material, Vector3 position,
                          Vector3 euler) {
  engine::GameObject& object = Group(scene, std::move(name), parent, position, euler);
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  // The mesh is moved into storage of its own for this shape, whereas the material stays shared
  // with whoever else holds it.
  renderer.SetSharedMesh(std::make_shared<engine::Mesh>(std::move(mesh)));
  renderer.SetSharedMaterial(std::move(material));
  return object;
}

engine::GameObject& Block(engine::Scene& scene, std::string name, engine::Transform* parent,
                          Vector3 size, engine::MaterialPtr material, Vector3 position, Solid solid,
                          Vector3 euler) {
  engine::GameObject& object = Shape(scene, std::move(name), parent, engine::Primitives::Cube(size),
                                     std::move(material), position, euler);
  // The collider takes the same size as the cube mesh and sits on the same object, so it follows
  // the block's position and rotation.
  if (solid == Solid::kYes) object.AddComponent<engine::BoxCollider>().SetSize(size);
  return object;
}

void StandOnFloor(engine::GameObject& object, float strength, Vector2 size) {
  auto& shadow = object.AddComponent<engine::ContactShadow>();
  shadow.SetStrength(strength);
  shadow.SetSize(size);
  shadow.SetFadeHeight(1.2f);
}

engine::BoxCollider& AddTrigger(engine::GameObject& object, Vector3 size, Vector3 center,
                                std::string tag) {
  auto& collider = object.AddComponent<engine::BoxCollider>();
  collider.SetIsTrigger(true);
  collider.SetSize(size);
  collider.SetCenter(center);
  // The tag belongs to the object, not to the collider, so a second trigger on the same object
  // replaces the first one's tag.
  object.SetTag(std::move(tag));
  return collider;
}

}  // namespace kit

#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/media/material.h"
#include "engine/media/mesh.h"
#include "engine/physics/collider.h"

// The smallest pieces every scene is made of: materials and objects placed in their parent's
// space. A layout then reads like a floor plan: size, material, where.
namespace kit {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// A plain painted surface.
engine::MaterialPtr Paint(Color color, float smoothness = 0.3f);
// A surface that glows on its own (lamp covers, screens, the coin's shine).
engine::MaterialPtr Glow(Color color, float intensity);
// A see-through surface (water, glass, steam).
engine::MaterialPtr Tinted(Color color, float smoothness = 0.8f);
// Square tiles of `tileSize` metres on a surface of `size` metres (width, height of the face).
engine::MaterialPtr Tiles(Color tile, Color grout, Vector2 size, float tileSize);
// A printed sheet: paper colour, ink colour, centred text and shapes.
engine::MaterialPtr Print(const engine::ProceduralTexture& texture, float emission = 0.0f);

// Whether a block stops the player.
enum class Solid { kNo, kYes };

// An empty object (a pivot, a group, a reference point) at a place in its parent's space.
engine::GameObject& Group(engine::Scene& scene, std::string name, engine::Transform* parent,
                          Vector3 position = {}, Vector3 euler = {});
// A mesh drawn with one material.
engine::GameObject& Shape(engine::Scene& scene, std::string name, engine::Transform* parent,
                          engine::Mesh mesh, engine::MaterialPtr material, Vector3 position,
                          Vector3 euler = {});
// A box of `size` centred on `position`.
engine::GameObject& Block(engine::Scene& scene, std::string name, engine::Transform* parent,
                          Vector3 size, engine::MaterialPtr material, Vector3 position,
                          Solid solid = Solid::kNo, Vector3 euler = {});
// A soft dark blob on the floor under the object and its children, fading as it rises, so what
// stands or lies on the floor does not seem to float; `size` 0 follows the object's footprint.
void StandOnFloor(engine::GameObject& object, float strength = 0.7f, Vector2 size = {});
// A box-shaped trigger volume on the object, tagged so the player's trigger dispatch knows it.
engine::BoxCollider& AddTrigger(engine::GameObject& object, Vector3 size, Vector3 center,
                                std::string tag);

}  // namespace kit

#pragma once

#include <string>

#include "engine/media/light.h"
#include "engine/media/renderer.h"
#include "engine/ui/text.h"
#include "scenes/kit/shapes.h"

// The restroom's furniture. Each builder makes its fixture in its own frame: the fixture's back
// against a wall at local z = 0, facing local -z (into the room), standing on y = 0, so a layout
// only gives the spot on the wall and the direction the fixture faces.
namespace kit {

// A door leaf on a hinge. The hinge is the object to turn: closed at local yaw 180 with the leaf
// reaching along the opening from the hinge to local -x of the door's frame; opening it towards
// yaw 260 swings it to local +z of that frame, towards yaw 90 to local -z.
struct Door {
  engine::GameObject* hinge = nullptr;
  engine::GameObject* leaf = nullptr;
};
// `position` is the hinge's place in the parent's space; `euler` the opening's own frame.
Door BuildDoor(engine::Scene& scene, const std::string& name, engine::Transform* parent,
               Vector3 position, Vector3 euler, float width, float height,
               engine::MaterialPtr material, bool solid);

// A toilet bowl with its tank, the tank against the wall.
engine::GameObject& BuildToilet(engine::Scene& scene, const std::string& name,
                                engine::Transform* parent, Vector3 position, Vector3 euler);

// A cubicle of partitions `width` wide and `depth` deep, the opening at local z = 0 facing
// local -z, the toilet against the back at local z = depth.
struct Cubicle {
  engine::GameObject* root = nullptr;
  Door door;
  engine::GameObject* toilet = nullptr;
};
Cubicle BuildCubicle(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                     Vector3 position, Vector3 euler, float width, float depth, bool solidDoor);

engine::GameObject& BuildUrinal(engine::Scene& scene, const std::string& name,
                                engine::Transform* parent, Vector3 position, Vector3 euler);
// A basin on a counter, with its tap.
engine::GameObject& BuildSink(engine::Scene& scene, const std::string& name,
                              engine::Transform* parent, Vector3 position, Vector3 euler);
// A flat reflective panel with a frame, its centre at `position`.
engine::GameObject& BuildMirror(engine::Scene& scene, const std::string& name,
                                engine::Transform* parent, Vector3 position, Vector3 euler,
                                Vector2 size);
engine::GameObject& BuildHandDryer(engine::Scene& scene, const std::string& name,
                                   engine::Transform* parent, Vector3 position, Vector3 euler,
                                   float scale = 1.0f);
engine::GameObject& BuildSoapDispenser(engine::Scene& scene, const std::string& name,
                                       engine::Transform* parent, Vector3 position, Vector3 euler,
                                       Color color);
// A glowing ceiling panel with its light; `position` is the panel's centre under the ceiling.
engine::Light& BuildCeilingLamp(engine::Scene& scene, const std::string& name,
                                engine::Transform* parent, Vector3 position, float intensity,
                                float range);
// A framed print on a wall; the renderer shows the print (materials are swapped on it).
engine::MeshRenderer& BuildPoster(engine::Scene& scene, const std::string& name,
                                  engine::Transform* parent, Vector3 position, Vector3 euler,
                                  Vector2 size, engine::MaterialPtr print);
// A panel carrying text: the text to change is the returned label, on a world-space canvas.
engine::TextLabel& BuildSign(engine::Scene& scene, const std::string& name,
                             engine::Transform* parent, Vector3 position, Vector3 euler,
                             Vector2 size, const std::string& text, float fontSize, Color board,
                             Color ink);

// Text standing in the room on a world-space canvas `size` metres large, read looking along the
// object's +z; `fontSize` in canvas units, 200 to the metre.
engine::TextLabel& WorldLabel(engine::Scene& scene, const std::string& name,
                              engine::Transform* parent, Vector3 position, Vector3 euler,
                              Vector2 size, const std::string& text, float fontSize, Color ink,
                              engine::TextAlignment alignment = engine::TextAlignment::kCenter);

// A poster print: paper, ink, text lines and shapes.
engine::ProceduralTexture PosterPrint(Color paper, Color ink, std::string text,
                                      std::vector<engine::PosterShape> shapes, int width = 256,
                                      int height = 320);

}  // namespace kit

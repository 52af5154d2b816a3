#include "engine/core/object.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
std::uint64_t NextInstanceId() {
  static std::uint64_t next = 1;
  return next++;
}
}  // namespace

Object::Object(std::string name) : _name(std::move(name)), _instanceId(NextInstanceId()) {}

Event<const Object&>& Object::Destroyed() {
  static Event<const Object&> destroyed;
  return destroyed;
}

void Destroy(Object& object) {
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    go->scene().RequestDestroy(object);
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    component->scene().RequestDestroy(object);
  }
}

}  // namespace engine

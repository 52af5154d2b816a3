/*
 * Gives objects their ids and life tokens, names types for messages and passes destroy requests to
 * the owning scene. A token is made on the first LifeToken call and turned false by the
 * destructor, which is how a Ref learns that its target is gone.
 */
#include "engine/core/object.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/immortal.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
std::uint64_t NextInstanceId() {
  static std::uint64_t next = 1;
  return next++;
}
}  // namespace

Object::Object(std::string name) : _name(std::move(name)), _instanceId(NextInstanceId()) {}

Object::~Object() {
  // Refs share ownership of the flag, so they can still read it after this object is gone.
  if (_lifeToken) *_lifeToken = false;
}

std::shared_ptr<const bool> Object::LifeToken() const {
  if (!_lifeToken) _lifeToken = std::make_shared<bool>(true);
  return _lifeToken;
}

std::string TypeName(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // Copied before the buffer goes; when demangling fails, the raw name serves.
  std::string name = status == 0 && readable ? readable : type.name();
  // __cxa_demangle allocates with malloc, and free accepts null.
  std::free(readable);
  return name;
}

NullReferenceError::NullReferenceError(const std::string& typeName)
    : std::runtime_error("NullReferenceError: a reference of type " + typeName +
                         " is not set or its object was destroyed") {}

Event<const Object&>& Object::Destroyed() {
  // Never destroyed: subscribers that are statics themselves may leave it during exit.
  static Immortal<Event<const Object&>> destroyed;
  return destroyed.Get();
}

void Destroy(Object& object) {
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    go->scene().RequestDestroy(object);
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    component->scene().RequestDestroy(object);
  }
}

}  // namespace engine

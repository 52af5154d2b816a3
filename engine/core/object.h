#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/delegate.h"

namespace engine {

// The base of everything that lives in a scene: game objects and their components. Objects are
// owned by their scene (game objects) or their game object (components) and are freed only by
// the deferred destroy at the end of a frame.
class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& Name() const { return _name; }
  virtual void SetName(std::string name) { _name = std::move(name); }
  std::uint64_t InstanceId() const { return _instanceId; }

  // True from the Destroy request on; the object is freed at the end of the frame.
  bool IsDestroyRequested() const { return _destroyRequested; }

  // Raised for every object just before it is freed, after its behaviours' OnDestroy. Engine
  // subsystems that keep pointers to objects (tweens keyed on them, physics bodies, UI targets,
  // audio voices) subscribe here to drop them.
  static Event<const Object&>& Destroyed();

  // Shared by every Ref to this object: true while the object lives, false once it is freed.
  // Made on first use, so objects nobody refers to pay nothing.
  std::shared_ptr<const bool> LifeToken() const;

 protected:
  explicit Object(std::string name = {});

 private:
  friend class Scene;
  std::string _name;
  std::uint64_t _instanceId;
  bool _destroyRequested = false;
  // Its OnDisable and OnDestroy have run in the current destroy flush; freed at the flush's end.
  bool _tornDown = false;
  mutable std::shared_ptr<bool> _lifeToken;
};

// Destroys the object at the end of the current frame (with all its children and components,
// for a game object). Destroying twice is harmless.
void Destroy(Object& object);

}  // namespace engine

#pragma once

#include <exception>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

class Behaviour;
class Collider;
struct ControllerColliderHit;
struct PointerEventData;

void LogBehaviourException(const Behaviour& behaviour, const char* step, const char* what);

// A component with an enabled flag and the engine's lifecycle steps. The engine calls:
//   Awake      once, when the object is first active in its hierarchy (even if disabled);
//   OnEnable   each time it becomes enabled and active; OnDisable when that ends;
//   Start      once, before its first FixedUpdate or Update;
//   Update, FixedUpdate, LateUpdate while enabled and active;
//   OnDestroy  when destroyed, if Awake ran.
// An exception thrown by a step ends that step only: the engine logs it and goes on.
class Behaviour : public Component {
 public:
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, active in the hierarchy and awake: what receives per-frame calls.
  bool IsActiveAndEnabled() const { return _enableCalled; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // What an edit in a scene editor would run; scene builders call it after setting values.
  virtual void OnValidate() {}

  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
  virtual void OnRectTransformDimensionsChange() {}

  // The UI event system sends each pointer event to the nearest object, from the one under the
  // pointer up through its parents, that has a behaviour overriding that handler. The defaults
  // only tell it that this behaviour does not (PointerHandlerMissing).
  virtual void OnPointerDown(const PointerEventData& /*event*/) { PointerHandlerMissing() = true; }
  virtual void OnPointerUp(const PointerEventData& /*event*/) { PointerHandlerMissing() = true; }
  virtual void OnPointerClick(const PointerEventData& /*event*/) { PointerHandlerMissing() = true; }
  virtual void OnBeginDrag(const PointerEventData& /*event*/) { PointerHandlerMissing() = true; }
  virtual void OnDrag(const PointerEventData& /*event*/) { PointerHandlerMissing() = true; }
  virtual void OnEndDrag(const PointerEventData& /*event*/) { PointerHandlerMissing() = true; }
  // Set by a default pointer handler; the event system clears it before each call.
  static bool& PointerHandlerMissing() {
    static bool missing = false;
    return missing;
  }

  // Dispatch by name (GameObject::SendMessage). A behaviour that has named operations answers
  // from its MessageTable and returns whether it had one of that name.
  virtual bool ReceiveMessage(std::string_view /*name*/) { return false; }

 protected:
  Behaviour() = default;

 private:
  friend class Scene;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enableCalled = false;
};

// Every call from the engine into behaviour code goes through here: an exception ends only that
// call and is logged as an error naming the behaviour and the step.
template <class F>
void CallGuarded(const Behaviour& behaviour, const char* step, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    LogBehaviourException(behaviour, step, e.what());
  } catch (...) {
    LogBehaviourException(behaviour, step, "unknown exception");
  }
}

}  // namespace engine

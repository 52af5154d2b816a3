#pragma once

#include <cstddef>
#include <cstdint>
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
//   Start      once, before its first FixedUpdate, Update or LateUpdate;
//   FixedUpdate, Update, LateUpdate while enabled and active, once started;
//   OnDestroy  when destroyed, if Awake ran.
//
// A frame's behaviour steps run in passes (see Runtime): Start, then every FixedUpdate of the
// frame, then Update, then LateUpdate, each pass in creation order of the behaviours. The Start
// pass starts every behaviour that was enabled and active before the pass began, so every Start
// of a frame comes before any FixedUpdate or Update of that frame: "A.Start, B.Start,
// A.FixedUpdate, B.FixedUpdate, A.Update, B.Update". A behaviour that becomes enabled during the
// passes (added, enabled or activated by a Start, FixedUpdate, Update or LateUpdate) gets
// Awake and OnEnable at once but its Start, and with it its first per-frame call, in the next
// frame. One enabled between frames (a scene load, a UI event at the start of the frame) starts
// in the coming frame.
//
// Destroying runs in two phases at the end of the frame (Scene::FlushDestroyed), and so does
// unloading a scene (all of its root objects, in creation order):
//   1. Teardown. Every destroyed tree, in the order the destroys were asked for, gets OnDisable
//      for each of its enabled behaviours, then OnDestroy for each whose Awake ran; objects
//      children before parents (depth first, children in sibling order), an object's components
//      in the order they were added. A component destroyed on its own gets the same two steps in
//      its place in that order. A destroy asked for by one of these steps, and a live object hung
//      under a dying tree, join the end of the same flush.
//   2. Freeing. Only once nothing is left to tear down: the Destroyed notices (components destroyed
//      on their own first, then the objects, deepest first and in creation order among equals,
//      each object's components last-added first and its transform last, then the object), then
//      the memory in the same order.
// So an OnDisable or OnDestroy may still use anything destroyed in the same flush: a plain pointer
// to it is valid and a Ref to it still reads it (Refs read as empty once it is freed).
//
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
  // Whether Update and LateUpdate still come while the game is paused (Time::SetPaused): the
  // menus and panels shown over a pause. Everything else stands still.
  virtual bool RunsWhilePaused() const { return false; }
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
  // Where the scene's step list holds it, so removing it costs nothing.
  std::size_t _stepSlot = 0;
  // The scene's Start pass count when it was last enabled: it starts in a later pass.
  std::uint64_t _enabledAt = 0;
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

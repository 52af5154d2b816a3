#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/math/vector2.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Canvas;
class EventCamera;
class GameObject;
class Object;
class Scene;

// Routes the mouse's left button (pointer -1) and every finger (its finger id) to the UI of the
// active scene, in the runtime's pointer-event step, after fitting the canvases to the screen.
//
// A press goes to the topmost ray-cast target under the pointer, among graphics that are active,
// enabled and inside canvas groups that all block ray casts; from that object each event climbs
// to the nearest object (itself or a parent) with a behaviour that handles it. The press target
// gets the release; a click follows when the pointer is released over the same element; once the
// pointer has moved past the drag threshold the drag target gets every motion until the release,
// wherever the pointer goes. A drag taken by another object than the one pressed cancels the
// click. Objects destroyed meanwhile simply stop receiving. Once its buffers have grown to the
// scene's canvases and the fingers in use, a frame allocates nothing.
class EventSystem final : public RuntimeSystem {
 public:
  EventSystem();
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // Pixels from the press position before a drag begins.
  float DragThreshold() const { return _dragThreshold; }
  void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

  void DispatchPointerEvents() override;

  // The topmost ray-cast target at the screen point, and the camera of its canvas.
  static GameObject* Raycast(const Scene& scene, Vector2 screenPoint,
                             const EventCamera** camera = nullptr);
  // Whether that pointer is held down over (or was pressed on) a UI element.
  bool IsPointerOverUI(int pointerId) const;

 private:
  struct Pointer {
    PointerEventData data;
    bool down = false;
    bool clickCancelled = false;
    // The last pointer step whose touches held this finger.
    std::uint32_t seenInStep = 0;
    // The press's ray-cast target and its parents, nearest first: where a release may click.
    std::vector<GameObject*> pressChain;
  };

  // The topmost target among these root canvases, bottom first.
  static GameObject* RaycastIn(const std::vector<Canvas*>& canvases, Vector2 screenPoint,
                               const EventCamera** camera);
  // Against the active scene's canvases as they are now (handlers may have changed them).
  GameObject* RaycastActiveScene(Vector2 screenPoint, const EventCamera** camera = nullptr);
  // The pointer's slot; a finger takes a free one (of a finger that went up) before a new one.
  Pointer& Find(int pointerId);
  void Press(Pointer& pointer, Vector2 position);
  void Move(Pointer& pointer, Vector2 position);
  void Release(Pointer& pointer, Vector2 position, bool canClick);
  void Forget(const Object& object);

  std::vector<Pointer> _pointers;
  // Which slot of _pointers each pointer id holds, so a frame with many fingers costs as many
  // look-ups as fingers (a replayed recording may hold thousands).
  std::unordered_map<int, std::size_t> _slotOf;
  std::uint32_t _step = 0;
  std::vector<Canvas*> _canvases;
  float _dragThreshold = 10.0f;
};

}  // namespace engine

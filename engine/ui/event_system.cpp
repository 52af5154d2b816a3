/*
 * Turns mouse and touch input into pointer events on UI objects. Each frame DispatchPointerEvents
 * refits the canvases, then feeds the mouse and each touch through Press, Move and Release, which
 * work on a per-pointer slot handed out by Find. Press ray casts and records the hit object with
 * its parents; Move and Release work from that record, so a drag or click stays tied to where the
 * press began. Forget removes destroyed objects from the slots, which hold plain pointers.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/for_each_component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {
namespace {

using Handler = void (Behaviour::*)(const PointerEventData&);

// Calls the handler on every active and enabled behaviour of the object. True when one of them
// has a handler of its own (the defaults flag themselves as missing).
bool Send(GameObject& object, Handler handler, const char* step, const PointerEventData& data) {
  // One handling behaviour is enough for true, yet the walk goes on, so the object's other
  // behaviours get the event as well.
  bool handled = false;
  ForEachComponent<Behaviour>(object, [&](Behaviour& behaviour) {
    if (!behaviour.IsActiveAndEnabled()) return;
    // The flag is shared by all behaviours, so it is cleared before each call; otherwise one
    // default handler would make the next behaviour look as if it had none either.
    Behaviour::PointerHandlerMissing() = false;
    CallGuarded(behaviour, step, [&] { (behaviour.*handler)(data); });
    if (!Behaviour::PointerHandlerMissing()) handled = true;
  });
  Behaviour::PointerHandlerMissing() = false;
  return handled;
}

bool IsHit(const GameObject& object, Vector2 screenPoint, const EventCamera* eye) {
  // The lambda returns false on a hit to stop the walk, and ForEachComponent then returns false,
  // hence the negation.
  return !ForEachComponent<const Graphic>(object, [&](const Graphic& graphic) {
    if (!graphic.IsActiveAndEnabled() || !graphic.RaycastTarget()) return true;
    const RectTransform* rect = graphic.Rect();
    const bool hit = rect &&
                     RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eye) &&
                     CanvasGroup::AllowsRaycasts(object);
    return !hit;
  });
}

// The last object of the subtree in draw order that is hit: walking it backwards (later
// children first, each before its parent), the first hit.
GameObject* TopmostHit(GameObject& object, Vector2 screenPoint, const EventCamera* eye) {
  // An inactive object rules out its whole subtree. A parent that is merely not hit does not:
  // children are tested first, so one lying outside its parent's rectangle can still be found.
  if (!object.ActiveInHierarchy()) return nullptr;
  const std::vector<Transform*>& children = object.transform().Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (GameObject* hit = TopmostHit((*it)->gameObject(), screenPoint, eye)) return hit;
  }
  return IsHit(object, screenPoint, eye) ? &object : nullptr;
}

// From the object up through its parents, until one handles it. Returns that one, or null.
GameObject* Bubble(GameObject& from, Handler handler, const char* step,
                   const PointerEventData& data) {
  for (Transform* t = &from.transform(); t; t = t->Parent()) {
    if (Send(t->gameObject(), handler, step, data)) return &t->gameObject();
  }
  return nullptr;
}

}  // namespace

EventSystem::EventSystem() {
  // The event is static and outlives this object, so the destructor must unsubscribe the same
  // binding.
  Object::Destroyed().Subscribe(Event<const Object&>::Callback::Bind(this, &EventSystem::Forget));
}

EventSystem::~EventSystem() {
  Object::Destroyed().Unsubscribe(Event<const Object&>::Callback::Bind(this, &EventSystem::Forget));
}

GameObject* EventSystem::Raycast(const Scene& scene, Vector2 screenPoint,
                                 const EventCamera** camera) {
  return RaycastIn(Canvas::InDrawOrder(scene), screenPoint, camera);
}

GameObject* EventSystem::RaycastActiveScene(Vector2 screenPoint, const EventCamera** camera) {
  // This overwrites _canvases, so no loop over that vector may call event handlers, which could
  // lead back here.
  Canvas::InDrawOrder(SceneManager::GetActiveScene(), _canvases);
  return RaycastIn(_canvases, screenPoint, camera);
}

GameObject* EventSystem::RaycastIn(const std::vector<Canvas*>& canvases, Vector2 screenPoint,
                                   const EventCamera** camera) {
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const Canvas& canvas = **it;
    if (!canvas.IsActiveAndEnabled()) continue;
    const bool overlay = canvas.Mode() == RenderMode::kScreenSpaceOverlay;
    const EventCamera* eye = overlay ? nullptr : canvas.WorldCamera();
    // A world-space canvas without a camera is passed over, and canvases below it can still be
    // hit.
    if (!overlay && !eye) continue;
    if (GameObject* top = TopmostHit(canvas.gameObject(), screenPoint, eye)) {
      if (camera) *camera = eye;
      return top;
    }
  }
  if (camera) *camera = nullptr;
  return nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
  const auto slot = _slotOf.find(pointerId);
  if (slot == _slotOf.end()) return false;
  const Pointer& pointer = _pointers[slot->second];
  // Tells where the press landed, not where the pointer is now: dragging off the element keeps
  // this true until the release, and a press on empty space keeps it false.
  return pointer.down && pointer.data.rawPointerPress;
}

EventSystem::Pointer& EventSystem::Find(int pointerId) {
  if (const auto slot = _slotOf.find(pointerId); slot != _slotOf.end()) {
    return _pointers[slot->second];
  }
  // Only fingers reuse slots; negative ids such as the mouse's keep their own.
  if (pointerId >= 0) {
    for (std::size_t i = 0; i < _pointers.size(); ++i) {
      Pointer& pointer = _pointers[i];
      if (pointer.data.pointerId < 0 || pointer.down) continue;
      // The old id must leave the map, or two ids would share one slot. If finger 0 has lifted and
      // finger 5 arrives, 5 takes over that slot and 0 has to look for another when it returns.
      _slotOf.erase(pointer.data.pointerId);
      _slotOf.emplace(pointerId, i);
      // Keeps the slot's press chain storage.
      pointer.data = PointerEventData{};
      pointer.data.pointerId = pointerId;
      pointer.clickCancelled = false;
      pointer.pressChain.clear();
      return pointer;
    }
  }
  _slotOf.emplace(pointerId, _pointers.size());
  // Growing the vector may move every slot, so a reference from an earlier Find must not be used
  // after another Find.
  _pointers.emplace_back();
  _pointers.back().data.pointerId = pointerId;
  return _pointers.back();
}

void EventSystem::DispatchPointerEvents() {
  Canvas::InDrawOrder(SceneManager::GetActiveScene(), _canvases);
  // Done before any ray cast, so hits are tested against the current screen size, and done even
  // when there is no input system.
  for (Canvas* canvas : _canvases) canvas->Refresh();
  const InputSystem* input = InputSystem::Current();
  if (!input) return;

  {
    Pointer& mouse = Find(PointerEventData::kMousePointerId);
    const Vector2 at = input->MousePosition();
    const bool held = input->Button(MouseButton::kLeft);
    // The release of an earlier press comes first; a press and release between two frames is
    // a press, then a release.
    if (mouse.down && input->ButtonUp(MouseButton::kLeft)) Release(mouse, at, true);
    if (input->ButtonDown(MouseButton::kLeft)) Press(mouse, at);
    // Catches both a press that ended within this frame and a button no longer held.
    if (mouse.down && !held) {
      Release(mouse, at, true);
    } else if (mouse.down) {
      Move(mouse, at);
    }
  }

  // Touches handled below stamp their slot with this number; a pressed finger with an older stamp
  // was absent from this frame's touches.
  ++_step;
  for (const Touch& touch : input->Touches()) {
    Pointer& finger = Find(touch.fingerId);
    finger.seenInStep = _step;
    switch (touch.phase) {
      case TouchPhase::kBegan:
        // A new touch under an id still held ends the old press first, so its target gets its
        // release, but no click.
        if (finger.down) Release(finger, touch.position, false);
        Press(finger, touch.position);
        break;
      case TouchPhase::kMoved:
      case TouchPhase::kStationary:
        if (finger.down) Move(finger, touch.position);
        break;
      case TouchPhase::kEnded:
      case TouchPhase::kCanceled:
        if (finger.down) Release(finger, touch.position, touch.phase == TouchPhase::kEnded);
        break;
    }
  }
  // A finger that vanished without an end (the device was reset) is released without a click.
  for (Pointer& pointer : _pointers) {
    if (pointer.data.pointerId < 0 || !pointer.down || pointer.seenInStep == _step) continue;
    Release(pointer, pointer.data.position, false);
  }
}

void EventSystem::Press(Pointer& pointer, Vector2 position) {
  PointerEventData& data = pointer.data;
  const int id = data.pointerId;
  // Resets everything left from the previous press; only the id is carried over.
  data = PointerEventData{};
  data.pointerId = id;
  data.position = position;
  data.pressPosition = position;
  pointer.down = true;
  pointer.clickCancelled = false;
  pointer.pressChain.clear();

  GameObject* hit = RaycastActiveScene(position, &data.pressEventCamera);
  data.rawPointerPress = hit;
  if (!hit) return;
  // The chain is recorded before any handler runs, so later changes of parent do not alter who may
  // take the drag or click.
  for (Transform* t = &hit->transform(); t; t = t->Parent()) {
    pointer.pressChain.push_back(&t->gameObject());
  }
  data.pointerPress = Bubble(*hit, &Behaviour::OnPointerDown, "OnPointerDown", data);
}

void EventSystem::Move(Pointer& pointer, Vector2 position) {
  PointerEventData& data = pointer.data;
  const Vector2 delta = position - data.position;
  // No motion, no event: Release can call Move freely without sending an extra drag step.
  if (delta == Vector2::Zero()) return;
  data.delta = delta;
  data.position = position;
  if (data.dragging) {
    if (data.pointerDrag) Send(*data.pointerDrag, &Behaviour::OnDrag, "OnDrag", data);
    return;
  }
  // Compares squares to avoid a root. With the threshold at 10, a move of (6, 8) gives 100 and
  // starts a drag, while (6, 7) gives 85 and does not.
  if ((position - data.pressPosition).SqrMagnitude() < _dragThreshold * _dragThreshold) return;
  if (pointer.pressChain.empty()) return;
  // Set even if nobody takes the drag, so the chain is asked only once per press.
  data.dragging = true;
  // The drag belongs to the nearest object that takes the beginning of a drag or a drag step;
  // it gets both now.
  for (GameObject* object : pointer.pressChain) {
    // Set before the calls so that the handlers see themselves as the drag target, and taken back
    // if the object handles neither event.
    data.pointerDrag = object;
    const bool began = Send(*object, &Behaviour::OnBeginDrag, "OnBeginDrag", data);
    const bool dragged = Send(*object, &Behaviour::OnDrag, "OnDrag", data);
    if (began || dragged) break;
    data.pointerDrag = nullptr;
  }
  // For a pressed button inside a draggable panel, the button gets its release now and loses the
  // click. When the pressed object takes the drag itself, or nobody does, the click can still
  // follow.
  if (data.pointerDrag && data.pointerDrag != data.pointerPress) {
    if (data.pointerPress) Send(*data.pointerPress, &Behaviour::OnPointerUp, "OnPointerUp", data);
    data.pointerPress = nullptr;
    pointer.clickCancelled = true;
  }
}

void EventSystem::Release(Pointer& pointer, Vector2 position, bool canClick) {
  // Brings the position up to date first; this last motion may itself start a drag and cancel the
  // click.
  Move(pointer, position);
  PointerEventData& data = pointer.data;
  if (data.pointerPress) Send(*data.pointerPress, &Behaviour::OnPointerUp, "OnPointerUp", data);
  if (canClick && !pointer.clickCancelled && !pointer.pressChain.empty()) {
    // The click goes to what the release and the press have in common, climbing from the
    // deepest such object, so releasing over another element clicks nothing.
    GameObject* hit = RaycastActiveScene(position);
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent()) {
      auto common =
          std::find(pointer.pressChain.begin(), pointer.pressChain.end(), &t->gameObject());
      // Say a label and an icon share a button: pressed on the label and released on the icon, the
      // icon is not in the chain but the button is, so the click is offered to the button, then to
      // its parents.
      if (common == pointer.pressChain.end()) continue;
      for (; common != pointer.pressChain.end(); ++common) {
        if (Send(**common, &Behaviour::OnPointerClick, "OnPointerClick", data)) break;
      }
      // Only the first common object counts, since the loop above has already tried everything
      // higher in the chain.
      break;
    }
  }
  if (data.dragging && data.pointerDrag) {
    Send(*data.pointerDrag, &Behaviour::OnEndDrag, "OnEndDrag", data);
  }
  // Cleared after the handlers, so IsPointerOverUI still reports the press while they run. The
  // slot is now free for another finger.
  pointer.down = false;
  data.dragging = false;
  data.pointerPress = nullptr;
  data.pointerDrag = nullptr;
  pointer.pressChain.clear();
}

void EventSystem::Forget(const Object& object) {
  for (Pointer& pointer : _pointers) {
    PointerEventData& data = pointer.data;
    if (data.rawPointerPress == &object) data.rawPointerPress = nullptr;
    if (data.pointerPress == &object) data.pointerPress = nullptr;
    if (data.pointerDrag == &object) data.pointerDrag = nullptr;
    // Surviving parents stay in the chain, so they can still take a click or drag after the
    // pressed child is gone.
    std::erase(pointer.pressChain, &object);
  }
}

}  // namespace engine

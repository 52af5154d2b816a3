#pragma once

#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"

// The on-screen run area: the player sprints while a finger pressed on it stays inside it. The
// outline on the same element shows while the finger is inside.
class RunField : public engine::ScriptBehaviour {
 public:
  bool InRunField() const { return _inRunField; }

  void Awake() override;
  void OnDisable() override { Leave(); }
  void OnPointerDown(const engine::PointerEventData& event) override { OnDrag(event); }
  void OnDrag(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& /*event*/) override { Leave(); }

 private:
  void Leave();

  bool _inRunField = false;
  engine::Ref<engine::RectTransform> _fieldRectTransform;
  engine::Ref<engine::Outline> _runFieldOutline;
};

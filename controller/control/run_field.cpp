/*
 * Tracks whether the pressing finger is inside the element's rectangle and mirrors that in the
 * outline. A press and every drag step run the same test, so sliding out ends the run and sliding
 * back in resumes it without a new press.
 */
#include "controller/control/run_field.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform_utility.h"

void RunField::Awake() {
  _fieldRectTransform = GetComponent<engine::RectTransform>();
  _runFieldOutline = GetComponent<engine::Outline>();
  // Hidden until a finger is inside.
  if (_runFieldOutline) _runFieldOutline->SetShown(false);
}

void RunField::OnDrag(const engine::PointerEventData& event) {
  engine::Debug::Log("Dragging on RunField");
  _inRunField = engine::RectTransformUtility::RectangleContainsScreenPoint(*_fieldRectTransform,
                                                                           event.position);
  _runFieldOutline->SetShown(_inRunField);
}

// Also runs on disable, so the run flag cannot stay set when the element goes away under a held
// finger.
void RunField::Leave() {
  _inRunField = false;
  if (_runFieldOutline) _runFieldOutline->SetShown(false);
}

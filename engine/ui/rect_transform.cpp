/*
 * Turns anchors, pivot, anchored position and size delta into a local position and rectangle, and
 * reads changes made directly on the Transform back into those values. The single-value setters
 * first call Adopt, which folds in a pending move or change of parent, then store their value and
 * call Changed. Changed runs Layout down the subtree and afterwards notifies the behaviours of
 * resized rectangles. The _applied fields record what the last layout used and wrote; comparing
 * them with the Transform is how an outside move is noticed.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace engine {

void RectTransform::SetAnchorMin(Vector2 anchor) {
  // Without this, Layout would put the rectangle back at the old anchored position and lose a move
  // made through the Transform.
  Adopt();
  _anchorMin = anchor;
  Changed();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  Adopt();
  _anchorMax = anchor;
  Changed();
}

void RectTransform::SetPivot(Vector2 pivot) {
  Adopt();
  _pivot = pivot;
  Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  Adopt();
  _anchoredPosition = position;
  Changed();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
  Adopt();
  _sizeDelta = sizeDelta;
  Changed();
}

// Needs no Adopt, as the position and size delta it would update are replaced here. A caller that
// wants to keep a pending move passes AnchoredPosition() and SizeDelta(), which already include
// it.
void RectTransform::SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                              Vector2 anchoredPosition, Vector2 sizeDelta) {
  _anchorMin = anchorMin;
  _anchorMax = anchorMax;
  _pivot = pivot;
  _anchoredPosition = anchoredPosition;
  _sizeDelta = sizeDelta;
  Changed();
}

Vector2 RectTransform::AnchoredPosition() const {
  const Vector2 local = LocalXY();
  if (!_laidOut) return local - AnchorReference();
  if (Reparented()) return local - AnchorReferenceIn(ParentRectAsLaidOut());
  // An unmoved rectangle returns the stored value itself, not a recomputed difference that could
  // be off by rounding.
  return local == _appliedLocal ? _anchoredPosition : local - _appliedAnchor;
}

Vector2 RectTransform::SizeDelta() const {
  if (!Reparented()) return _sizeDelta;
  // The size from the last layout is kept: 100 wide with anchors 0 to 1 in a new parent 300 wide
  // gives 100 - 300 = -200.
  return _appliedRect.Size() -
         Vector2::Scale(ParentRectAsLaidOut().Size(), _anchorMax - _anchorMin);
}

Vector2 RectTransform::Size() const {
  const RectTransform* parent = ParentRect();
  const Vector2 parentSize = parent ? parent->Size() : Vector2::Zero();
  return Vector2::Scale(parentSize, _anchorMax - _anchorMin) + SizeDelta();
}

Rect RectTransform::LocalRect() const {
  const Vector2 size = Size();
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  const Rect r = LocalRect();
  const Transform& t = transform();
  return {
      t.TransformPoint({r.XMin(), r.YMin(), 0.0f}), t.TransformPoint({r.XMin(), r.YMax(), 0.0f}),
      t.TransformPoint({r.XMax(), r.YMax(), 0.0f}), t.TransformPoint({r.XMax(), r.YMin(), 0.0f})};
}

RectTransform* RectTransform::ParentRect() const {
  const Transform* parent = transform().Parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
  Adopt();
  transform().SetParent(parent, worldPositionStays);
  if (worldPositionStays) {
    // After a change of parent the recorded id no longer matches, so a rectangle already laid out
    // is measured anew here.
    Refresh();
    return;
  }
  // The layout taken over above is laid out as it is in the new parent.
  _appliedParentId = ParentId();
  Changed();
}

std::uint64_t RectTransform::ParentId() const {
  const Transform* parent = transform().Parent();
  return parent ? parent->InstanceId() : 0;
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  return parent ? AnchorReferenceIn(parent->LocalRect()) : Vector2::Zero();
}

Vector2 RectTransform::AnchorReferenceIn(const Rect& parentRect) const {
  // Anchors 0.25 to 0.75 with pivot 0 give the fraction 0.25; in a parent starting at -200 and 400
  // wide, the reference is -200 + 100 = -100.
  const Vector2 fraction = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
  return parentRect.Min() + Vector2::Scale(parentRect.Size(), fraction);
}

Rect RectTransform::ParentRectAsLaidOut() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return {};
  return parent->_laidOut ? parent->_appliedRect : parent->LocalRect();
}

Vector2 RectTransform::LocalXY() const {
  const Vector3 local = transform().LocalPosition();
  return {local.x, local.y};
}

void RectTransform::Adopt() {
  const Vector2 local = LocalXY();
  if (Reparented()) {
    const Vector2 anchor = AnchorReferenceIn(ParentRectAsLaidOut());
    // Must come before the parent id is updated: after that Reparented() is false and SizeDelta()
    // returns the old stored value.
    _sizeDelta = SizeDelta();
    _anchoredPosition = local - anchor;
    _appliedParentId = ParentId();
    _appliedAnchor = anchor;
    _appliedLocal = local;
  } else if (!_laidOut) {
    _anchoredPosition = local - AnchorReference();
  } else if (local != _appliedLocal) {
    _anchoredPosition = local - _appliedAnchor;
  }
}

void RectTransform::Refresh() {
  Adopt();
  Changed();
}

void RectTransform::Changed() {
  std::vector<RectTransform*> resized;
  Layout(resized);
  // Only once the whole subtree has its new place, so a handler reads consistent rectangles.
  for (RectTransform* rect : resized) {
    for (Behaviour* behaviour : rect->gameObject().GetComponents<Behaviour>()) {
      if (!behaviour->IsActiveAndEnabled()) continue;
      CallGuarded(*behaviour, "OnRectTransformDimensionsChange",
                  [&] { behaviour->OnRectTransformDimensionsChange(); });
    }
  }
}

void RectTransform::Layout(std::vector<RectTransform*>& resized) {
  // Whatever a move to another parent changed has been taken over (or overridden) by now.
  _appliedParentId = ParentId();
  // Rectangles moved in since the last layout are taken over before this one changes.
  for (Transform* child : transform().Children()) {
    auto* childRect = child->gameObject().GetComponent<RectTransform>();
    if (childRect && childRect->Reparented()) childRect->Adopt();
  }
  const Vector2 anchor = AnchorReference();
  const Vector2 target = anchor + _anchoredPosition;
  const Vector3 local = transform().LocalPosition();
  if (local.x != target.x || local.y != target.y) {
    transform().SetLocalPosition({target.x, target.y, local.z});
  }
  const Rect rect = LocalRect();
  const bool wasLaidOut = _laidOut;
  const Rect before = _appliedRect;
  _laidOut = true;
  _appliedAnchor = anchor;
  _appliedLocal = target;
  _appliedRect = rect;
  // The children's layout depends on this rectangle's size and pivot, not on its position, so an
  // equal rectangle ends the walk here; a first layout goes on regardless.
  if (wasLaidOut && rect == before) return;
  // A first layout, or a change of pivot alone, is not reported as a resize.
  if (wasLaidOut && rect.Size() != before.Size()) resized.push_back(this);
  for (Transform* child : transform().Children()) {
    if (auto* childRect = child->gameObject().GetComponent<RectTransform>()) {
      childRect->Adopt();
      childRect->Layout(resized);
    }
  }
}

}  // namespace engine

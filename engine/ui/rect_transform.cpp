#include "engine/ui/rect_transform.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace engine {

void RectTransform::SetAnchorMin(Vector2 anchor) {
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
  return local == _appliedLocal ? _anchoredPosition : local - _appliedAnchor;
}

Vector2 RectTransform::Size() const {
  const RectTransform* parent = ParentRect();
  const Vector2 parentSize = parent ? parent->Size() : Vector2::Zero();
  return Vector2::Scale(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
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

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return Vector2::Zero();
  const Rect pr = parent->LocalRect();
  const Vector2 fraction = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
  return pr.Min() + Vector2::Scale(pr.Size(), fraction);
}

Vector2 RectTransform::LocalXY() const {
  const Vector3 local = transform().LocalPosition();
  return {local.x, local.y};
}

void RectTransform::Adopt() {
  const Vector2 local = LocalXY();
  if (!_laidOut) {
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
  if (wasLaidOut && rect == before) return;
  if (wasLaidOut && rect.Size() != before.Size()) resized.push_back(this);
  for (Transform* child : transform().Children()) {
    if (auto* childRect = child->gameObject().GetComponent<RectTransform>()) {
      childRect->Adopt();
      childRect->Layout(resized);
    }
  }
}

}  // namespace engine

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/rect.h"

namespace engine {

// The rectangle of a UI element, laid out in its parent's rectangle. The anchors are fractions of
// the parent's rectangle; the anchored position is the pivot's offset from the anchors' reference
// point (the anchors' box at the pivot's fractions); the size is the anchors' box plus the size
// delta. The result is written to the object's Transform (local x and y; z, rotation and scale
// stay as they are), so world positions, rotations and scales follow the transforms as usual.
// Moving the Transform directly moves the anchored position with it.
//
// Moved to another parent through its Transform, a rectangle stays where the Transform puts it
// (its world pose, by default) and keeps its size: the anchored position and size delta are
// measured again against the new parent's rectangle. RectTransform::SetParent can instead keep
// the layout (anchors, anchored position and size delta) and lay it out afresh in the new parent.
//
// When a rectangle changes, its children are laid out again (keeping their anchored positions),
// and every object whose size changed gets OnRectTransformDimensionsChange afterwards.
class RectTransform final : public Component {
 public:
  Vector2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 anchor);
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 pivot);
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  Vector2 SizeDelta() const;
  void SetSizeDelta(Vector2 sizeDelta);
  // All of it at once, laid out once.
  void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                 Vector2 sizeDelta);

  // Width and height.
  Vector2 Size() const;
  // In the object's local space, relative to the pivot.
  Rect LocalRect() const;
  // Bottom left, top left, top right, bottom right, in world space.
  std::array<Vector3, 4> WorldCorners() const;

  // The parent's RectTransform, or null at the root of a UI tree.
  RectTransform* ParentRect() const;
  // Keeping the world pose, as Transform::SetParent does; or, without it, keeping the layout, as
  // an element made from a prefab and put into a list expects.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  // Lays this rectangle and its subtree out again from the parent's current rectangle.
  void Refresh();

 private:
  // Takes over a move of the Transform made since the last layout.
  void Adopt();
  void Layout(std::vector<RectTransform*>& resized);
  void Changed();
  Vector2 AnchorReference() const;
  Vector2 AnchorReferenceIn(const Rect& parentRect) const;
  // The parent's rectangle as it was last laid out: what a rectangle moved into it is measured
  // against, even once the parent has changed since.
  Rect ParentRectAsLaidOut() const;
  Vector2 LocalXY() const;
  std::uint64_t ParentId() const;
  // Moved to another parent since the last layout.
  bool Reparented() const { return _laidOut && ParentId() != _appliedParentId; }

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100.0f, 100.0f};
  // What the last layout used and wrote, to tell a direct Transform move from our own.
  bool _laidOut = false;
  Vector2 _appliedAnchor;
  Vector2 _appliedLocal;
  Rect _appliedRect;
  // By instance id, which a later object never reuses, unlike an address.
  std::uint64_t _appliedParentId = 0;
};

}  // namespace engine

/*
 * Stores only the local pose and works out world values by recursing up the parents, so reads are
 * always current and cost more the deeper the object sits. World setters convert into the parent's
 * space and then use the local setters, which flag the whole subtree as changed. SetParent and
 * DetachFromParent keep the parent pointer and the parent's child list in step, and SetParent
 * refuses links that would make these recursions endless.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {
namespace {

// An axis scaled to zero has no inverse, so it gives 0 instead of infinity: points mapped back
// through it land at 0 on that axis.
Vector3 SafeInverseScale(Vector3 v) {
  auto inv = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
  return {inv(v.x), inv(v.y), inv(v.z)};
}

}  // namespace

void Transform::SetLocalPosition(Vector3 position) {
  _localPosition = position;
  MarkChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  // Normalising on each write stops rounding errors from piling up when Rotate multiplies onto the
  // stored value again and again.
  _localRotation = rotation.Normalized();
  MarkChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
  _localScale = scale;
  MarkChanged();
}

Vector3 Transform::Position() const {
  return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
  const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
  return _parent ? _parent->LocalToWorldMatrix() * local : local;
}

Quaternion Transform::Rotation() const {
  return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion rotation) {
  // World rotation is parent * local, so the local one is inverse(parent) * world; the order
  // matters because quaternion products do not commute.
  SetLocalRotation(_parent ? Quaternion::Inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  // Either order would do: each conversion reads only the parent's pose, not this transform's
  // other half.
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
  return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::Rotate(Vector3 euler, Space relativeTo) {
  const Quaternion delta = Quaternion::Euler(euler);
  if (relativeTo == Space::kSelf) {
    // Multiplying on the right turns about the object's own axes; the world branch multiplies on
    // the left to turn about the world's.
    SetLocalRotation(_localRotation * delta);
  } else {
    const Quaternion world = Rotation();
    SetRotation(delta * world);
  }
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
  if (relativeTo == Space::kSelf) {
    SetLocalRotation(_localRotation * Quaternion::AngleAxis(angle, axis));
  } else {
    SetRotation(Quaternion::AngleAxis(angle, axis) * Rotation());
  }
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
  SetPosition(Position() +
              (relativeTo == Space::kSelf ? TransformDirection(translation) : translation));
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  const Vector3 direction = worldTarget - Position();
  // A target closer than 0.00001 units gives no usable direction, so the current rotation is kept.
  if (direction.SqrMagnitude() < 1e-10f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
  // Scale, then rotate, then move. With scale 2, no rotation and position (1,0,0), the point
  // (3,0,0) becomes (7,0,0) in the parent's space.
  const Vector3 inParent =
      _localRotation * Vector3::Scale(_localScale, localPoint) + _localPosition;
  return _parent ? _parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
  // Undoes TransformPoint in reverse: the outermost parent first, then this position, rotation and
  // scale. In the example there, (7 - 1) / 2 gives 3 again.
  const Vector3 inParent = _parent ? _parent->InverseTransformPoint(worldPoint) : worldPoint;
  return Vector3::Scale(SafeInverseScale(_localScale),
                        Quaternion::Inverse(_localRotation) * (inParent - _localPosition));
}

Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const {
  return Quaternion::Inverse(Rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(Vector3 localVector) const {
  const Vector3 inParent = _localRotation * Vector3::Scale(_localScale, localVector);
  return _parent ? _parent->TransformVector(inParent) : inParent;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  if (parent == this || (parent && parent->IsChildOf(*this))) return;  // would make a cycle
  // The world pose and activity depend on the old parent chain, so they must be read before the
  // detach.
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  const Vector3 scale = LossyScale();
  const bool wasActive = gameObject().ActiveInHierarchy();
  DetachFromParent();
  _parent = parent;
  if (parent) parent->_children.push_back(this);
  if (worldPositionStays) {
    _localPosition = parent ? parent->InverseTransformPoint(position) : position;
    _localRotation = parent ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation;
    // A world scale of 6 under a parent of world scale 2 is stored as 3; under a parent axis of
    // scale 0 it is stored as 0.
    _localScale = parent ? Vector3::Scale(scale, SafeInverseScale(parent->LossyScale())) : scale;
  }
  MarkChanged();
  // Runs last, when the new chain is in place, and hands over the earlier activity for comparison.
  gameObject().HierarchyActivityChanged(wasActive);
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  // For "Arm/Hand" the head is "Arm" and "Hand" is searched below it; without a slash the head is
  // the whole path.
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : _children) {
    if (child->Name() == head) {
      if (slash == std::string_view::npos) return child;
      // If the rest is not found under this child, the loop goes on, since a later sibling may
      // have the same name.
      if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->_parent) {
    if (t == &ancestor) return true;
  }
  return false;
}

std::size_t Transform::SiblingIndex() const {
  if (!_parent) return 0;
  const auto& siblings = _parent->_children;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                  siblings.begin());
}

void Transform::MarkChanged() {
  _hasChanged = true;
  // Does not stop at children already flagged: a flag can be cleared on one transform alone, so
  // those below may still need setting.
  for (Transform* child : _children) child->MarkChanged();
}

void Transform::DetachFromParent() {
  if (!_parent) return;
  // Erasing keeps the order of the remaining siblings; those after this one move down one index.
  std::erase(_parent->_children, this);
  _parent = nullptr;
}

}  // namespace engine

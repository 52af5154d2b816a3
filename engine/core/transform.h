#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

enum class Space { kSelf, kWorld };

// Position, rotation and scale of a game object, relative to its parent. World values are
// computed from the chain of parents on demand.
class Transform final : public Component {
 public:
  Vector3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 position);
  Quaternion LocalRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion rotation);
  Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 euler) { SetLocalRotation(Quaternion::Euler(euler)); }
  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vector3 scale);

  Vector3 Position() const;
  void SetPosition(Vector3 position);
  Quaternion Rotation() const;
  void SetRotation(Quaternion rotation);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 euler) { SetRotation(Quaternion::Euler(euler)); }
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);
  // The product of the scales up the chain (exact without rotated, non-uniform parents).
  Vector3 LossyScale() const;

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }

  // Rotates by Euler angles about the object's own axes (kSelf) or the world's (kWorld).
  void Rotate(Vector3 euler, Space relativeTo = Space::kSelf);
  void Rotate(Vector3 axis, float angle, Space relativeTo = Space::kSelf);
  void Translate(Vector3 translation, Space relativeTo = Space::kSelf);
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());

  Vector3 TransformPoint(Vector3 localPoint) const;
  Vector3 InverseTransformPoint(Vector3 worldPoint) const;
  Vector3 TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }
  Vector3 InverseTransformDirection(Vector3 worldDirection) const;
  Vector3 TransformVector(Vector3 localVector) const;
  // Exact for any chain of parents, rotated non-uniform scales included.
  Matrix4x4 LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().InverseAffine(); }

  Transform* Parent() const { return _parent; }
  // Keeps the world pose by default, as moving an object in an editor's hierarchy does.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();
  std::size_t ChildCount() const { return _children.size(); }
  Transform& GetChild(std::size_t index) const { return *_children.at(index); }
  const std::vector<Transform*>& Children() const { return _children; }
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  std::size_t SiblingIndex() const;

  // Set whenever this transform or a parent moves; engine systems that mirror transforms clear
  // it after reading.
  bool HasChanged() const { return _hasChanged; }
  void SetHasChanged(bool changed) { _hasChanged = changed; }

 private:
  friend class GameObject;
  friend class Scene;
  Transform() = default;
  void MarkChanged();
  void DetachFromParent();

  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::One();
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  bool _hasChanged = true;
};

}  // namespace engine

#pragma once

#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween_slot.h"

// What each kind of tween reads, writes and carries on with, inline: the per-frame step runs it
// for every tween. A delayed call has no value, and a float tween's value goes through its
// getter and setter, which the manager runs (they are callbacks); every other kind moves its
// transform here.
namespace engine::tween_detail {

// Exact at both ends, so a tween lands on its end value.
inline float Lerp(float a, float b, float t) {
  if (t == 0.0f) return a;
  if (t == 1.0f) return b;
  return a + (b - a) * t;
}

inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

// The delay has passed: the transform's start value (nothing for a call or a float).
inline void ReadStart(Slot& s) {
  switch (s.kind) {
    case Kind::kCall:
    case Kind::kFloat:
      break;
    case Kind::kPosition:
    case Kind::kPositionY:
      s.from = s.transform->Position();
      break;
    case Kind::kLocalPosition:
    case Kind::kLocalPositionY:
    case Kind::kShakePosition:
      s.from = s.transform->LocalPosition();
      break;
    case Kind::kRotation:
    case Kind::kLocalRotation: {
      s.rotationFrom =
          s.kind == Kind::kRotation ? s.transform->Rotation() : s.transform->LocalRotation();
      s.rotationTo = Quaternion::Euler(s.to);
      break;
    }
    case Kind::kScale:
    case Kind::kShakeScale:
      s.from = s.transform->LocalScale();
      break;
  }
}

// The transform's value at eased progress `e` (nothing for a call or a float).
inline void WriteValue(Slot& s, float e) {
  Transform* t = s.transform;
  switch (s.kind) {
    case Kind::kCall:
    case Kind::kFloat:
      break;
    case Kind::kPosition:
      t->SetPosition(Lerp(s.from, s.to, e));
      break;
    case Kind::kLocalPosition:
      t->SetLocalPosition(Lerp(s.from, s.to, e));
      break;
    case Kind::kPositionY: {
      Vector3 v = t->Position();
      v.y = Lerp(s.from.y, s.to.y, e);
      t->SetPosition(v);
      break;
    }
    case Kind::kLocalPositionY: {
      Vector3 v = t->LocalPosition();
      v.y = Lerp(s.from.y, s.to.y, e);
      t->SetLocalPosition(v);
      break;
    }
    case Kind::kRotation:
    case Kind::kLocalRotation: {
      const Quaternion q = e == 0.0f ? s.rotationFrom
                           : e == 1.0f
                               ? s.rotationTo
                               : Quaternion::SlerpUnclamped(s.rotationFrom, s.rotationTo, e);
      if (s.kind == Kind::kRotation) {
        t->SetRotation(q);
      } else {
        t->SetLocalRotation(q);
      }
      break;
    }
    case Kind::kScale:
      t->SetLocalScale(Lerp(s.from, s.to, e));
      break;
    case Kind::kShakePosition:
      t->SetLocalPosition(s.from + s.shake.Offset(e));
      break;
    case Kind::kShakeScale:
      t->SetLocalScale(s.from + s.shake.Offset(e));
      break;
  }
}

// An incremental loop's next leg: on from the end by the same change.
inline void ShiftLeg(Slot& s) {
  switch (s.kind) {
    case Kind::kRotation:
    case Kind::kLocalRotation: {
      const Quaternion change = s.rotationTo * Quaternion::Inverse(s.rotationFrom);
      s.rotationFrom = s.rotationTo;
      s.rotationTo = (change * s.rotationTo).Normalized();
      break;
    }
    case Kind::kShakePosition:
    case Kind::kShakeScale:
    case Kind::kCall:
      break;
    default: {
      const Vector3 change = s.to - s.from;
      s.from = s.to;
      s.to = s.to + change;
      break;
    }
  }
}

}  // namespace engine::tween_detail

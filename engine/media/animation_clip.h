#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/vector3.h"

namespace engine {

class Animator;
class GameObject;

// What a clip's pose function is given: the animated object, the time in the clip and, under an
// animator, the animator (for its parameters, e.g. a blend value); nullptr under a legacy
// Animation.
struct AnimationSample {
  GameObject& target;
  float time;
  // time / length, in [0, 1].
  float normalizedTime;
  const Animator* animator;
};

// At `time` seconds into the clip, the operation of that name is called on the animated object
// (GameObject::SendMessage), once per pass.
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
};

// A procedural animation: code that poses the object's transforms at a time. Scenes supply them;
// there are no keyframe assets.
struct AnimationClip {
  std::string name;
  // Seconds; a clip shorter than a millisecond is taken as one millisecond long.
  float length = 1.0f;
  bool loop = true;
  // Root motion: metres per second in the object's own axes (+Z forward), carried out while the
  // clip plays under an animator that applies root motion.
  Vector3 rootVelocity;
  std::function<void(const AnimationSample&)> pose;
  std::vector<AnimationEvent> events;

  float SafeLength() const { return length > 1e-3f ? length : 1e-3f; }
};

// Moves a clip's time on by `delta`, firing the events passed on the way (from `time` excluded,
// or included when `fromStart`), and poses the object at the new time. Returns the new time:
// wrapped for a looping clip, held at the end otherwise; `finished` tells that a non-looping
// clip has reached its end.
float AdvanceClip(const AnimationClip& clip, GameObject& target, const Animator* animator,
                  float time, float delta, bool fromStart, bool& finished);

// Poses the object at `time` without firing events.
void SampleClip(const AnimationClip& clip, GameObject& target, const Animator* animator,
                float time);

}  // namespace engine

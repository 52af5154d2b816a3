#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/ease.h"
#include "engine/tween/shake.h"
#include "engine/tween/tween.h"

// What the tween library keeps of one tween: its slot (what a step reads and writes) and its
// callbacks, in blocks of slots that never move.
namespace engine::tween_detail {

// A step this close to a boundary reaches it: fifty frames of 0.02f fall a hair short of 1 s.
inline constexpr double kTimeEpsilon = 1e-5;
inline constexpr std::uint32_t kBlockSize = 256;
inline constexpr std::uint32_t kNoSlot = 0xffffffffu;

enum class Kind : std::uint8_t {
  kCall,
  kFloat,
  kPosition,
  kLocalPosition,
  kPositionY,
  kLocalPositionY,
  kRotation,
  kLocalRotation,
  kScale,
  kShakePosition,
  kShakeScale,
};

// What a step reads and writes, kept apart from the callbacks so the per-frame walk stays in a
// few cache lines per tween.
struct Slot {
  std::uint32_t generation = 1;
  bool live = false;
  bool started = false;
  bool finishing = false;
  bool paused = false;
  bool unscaled = false;
  bool hasOnUpdate = false;
  Kind kind = Kind::kCall;
  LoopType loopType = LoopType::kRestart;
  Ease ease = Ease::kOutQuad;
  int loops = 1;
  int loopsDone = 0;
  float duration = 0;
  float delay = 0;
  float overshoot = kDefaultOvershoot;
  double elapsed = 0;
  double delayElapsed = 0;
  const Object* key = nullptr;
  // The object whose memory the tween writes, if the library knows it.
  const Object* target = nullptr;
  // The other live tweens under the same key, and on the same target (see Manager::_byObject).
  std::uint32_t keyPrev = kNoSlot, keyNext = kNoSlot;
  std::uint32_t targetPrev = kNoSlot, targetNext = kNoSlot;
  Transform* transform = nullptr;
  // Float tweens use x, single-axis tweens y; rotations keep the end angles in `to`.
  Vector3 from;
  Vector3 to;
  Quaternion rotationFrom;
  Quaternion rotationTo;
  ShakePath shake;
};

struct Callbacks {
  std::function<float()> getter;
  std::function<void(float)> setter;
  // A delayed call's own callback, run at every expiry.
  std::function<void()> action;
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::function<void()> onKill;
};

struct Block {
  std::array<Slot, kBlockSize> slots;
  std::array<Callbacks, kBlockSize> callbacks;
};

}  // namespace engine::tween_detail

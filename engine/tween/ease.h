#pragma once

#include <cstdint>

namespace engine {

// Linear and the Penner curves. Every curve maps 0 to 0 and 1 to 1; back and elastic overshoot
// on the way.
enum class Ease : std::uint8_t {
  kLinear,
  kInSine,
  kOutSine,
  kInOutSine,
  kInQuad,
  kOutQuad,
  kInOutQuad,
  kInCubic,
  kOutCubic,
  kInOutCubic,
  kInQuart,
  kOutQuart,
  kInOutQuart,
  kInQuint,
  kOutQuint,
  kInOutQuint,
  kInExpo,
  kOutExpo,
  kInOutExpo,
  kInCirc,
  kOutCirc,
  kInOutCirc,
  kInBack,
  kOutBack,
  kInOutBack,
  kInElastic,
  kOutElastic,
  kInOutElastic,
  kInBounce,
  kOutBounce,
  kInOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::kInOutBounce) + 1;
// How far the back curves swing past their ends (about 10 %).
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased progress for t in [0, 1]; t outside that range is clamped. `overshoot` is used by
// the back curves only.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

// "OutQuad", "InOutBack", ...: for test names and log lines.
const char* EaseName(Ease ease);

}  // namespace engine

#include "engine/core/time.h"

#include <algorithm>

namespace engine {
namespace {

struct Clock {
  double now = 0;
  double unscaledNow = 0;
  float delta = 0;
  float unscaledDelta = 0;
  float fixedDelta = 0.02f;
  float timeScale = 1;
  int frameCount = 0;
  bool inFixedStep = false;
};

Clock& State() {
  static Clock clock;
  return clock;
}

}  // namespace

float Time::DeltaTime() {
  return State().inFixedStep ? State().fixedDelta : State().delta;
}
float Time::UnscaledDeltaTime() {
  return State().unscaledDelta;
}
float Time::FixedDeltaTime() {
  return State().fixedDelta;
}
void Time::SetFixedDeltaTime(float step) {
  State().fixedDelta = std::max(step, 0.0001f);
}
float Time::Now() {
  return static_cast<float>(State().now);
}
float Time::UnscaledNow() {
  return static_cast<float>(State().unscaledNow);
}
float Time::TimeScale() {
  return State().timeScale;
}
void Time::SetTimeScale(float scale) {
  State().timeScale = std::max(scale, 0.0f);
}
int Time::FrameCount() {
  return State().frameCount;
}
bool Time::InFixedTimeStep() {
  return State().inFixedStep;
}
float Time::MaximumDeltaTime() {
  return 1.0f / 3.0f;
}

void Time::Reset() {
  State() = Clock{};
}

void Time::BeginFrame(float unscaledDelta) {
  Clock& c = State();
  c.unscaledDelta = std::clamp(unscaledDelta, 0.0f, MaximumDeltaTime());
  c.delta = c.unscaledDelta * c.timeScale;
  c.unscaledNow += c.unscaledDelta;
  c.now += c.delta;
  ++c.frameCount;
}

void Time::SetInFixedStep(bool inFixedStep) {
  State().inFixedStep = inFixedStep;
}

}  // namespace engine

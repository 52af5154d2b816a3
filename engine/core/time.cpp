/*
 * Holds one process-wide clock record that BeginFrame advances and the getters read. Time scale
 * and pause requests are stored by their setters and shape the deltas at the next BeginFrame,
 * while a new fixed step shows at once. The fixed-step flag only switches which delta DeltaTime
 * returns.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/engine_context.h"

namespace engine {
namespace {

struct Clock {
  // Totals add up in double so small frame deltas aren't lost in a long run; the getters narrow
  // them to float.
  double now = 0;
  double unscaledNow = 0;
  float delta = 0;
  float unscaledDelta = 0;
  float fixedDelta = 0.02f;
  float timeScale = 1;
  float realDelta = 0;
  int frameCount = 0;
  int gameFrameCount = 0;
  bool paused = false;
  bool pauseRequested = false;
  bool inFixedStep = false;
};

Clock& TheClock() {
  static Clock& clock = EngineContext::Process().Hold<Clock>();
  return clock;
}

}  // namespace

float Time::DeltaTime() {
  return TheClock().inFixedStep ? TheClock().fixedDelta : TheClock().delta;
}
float Time::UnscaledDeltaTime() {
  return TheClock().unscaledDelta;
}
float Time::FixedDeltaTime() {
  return TheClock().fixedDelta;
}
void Time::SetFixedDeltaTime(float step) {
  TheClock().fixedDelta = std::max(step, 0.0001f);
}
float Time::Now() {
  return static_cast<float>(TheClock().now);
}
float Time::UnscaledNow() {
  return static_cast<float>(TheClock().unscaledNow);
}
float Time::TimeScale() {
  return TheClock().timeScale;
}
void Time::SetTimeScale(float scale) {
  TheClock().timeScale = std::max(scale, 0.0f);
}
int Time::FrameCount() {
  return TheClock().frameCount;
}
int Time::GameFrameCount() {
  return TheClock().gameFrameCount;
}
void Time::SetPaused(bool paused) {
  TheClock().pauseRequested = paused;
}
bool Time::IsPaused() {
  return TheClock().paused;
}
float Time::RealDeltaTime() {
  return TheClock().realDelta;
}
bool Time::InFixedTimeStep() {
  return TheClock().inFixedStep;
}
float Time::MaximumDeltaTime() {
  return 1.0f / 3.0f;
}

void Time::Reset() {
  // Assigning in place keeps the reference cached in TheClock valid; it also drops a requested
  // pause.
  TheClock() = Clock{};
}

void Time::BeginFrame(float unscaledDelta) {
  Clock& c = TheClock();
  c.paused = c.pauseRequested;
  // A 0.5 s frame is cut to 1/3 s and a negative one to 0. Unpaused at time scale 2, the cut frame
  // adds 2/3 s to the scaled clock.
  c.realDelta = std::clamp(unscaledDelta, 0.0f, MaximumDeltaTime());
  c.unscaledDelta = c.paused ? 0.0f : c.realDelta;
  c.delta = c.unscaledDelta * c.timeScale;
  c.unscaledNow += c.unscaledDelta;
  c.now += c.delta;
  ++c.frameCount;
  if (!c.paused) ++c.gameFrameCount;
}

void Time::SetInFixedStep(bool inFixedStep) {
  TheClock().inFixedStep = inFixedStep;
}

}  // namespace engine

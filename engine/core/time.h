#pragma once

namespace engine {

// The engine clocks. Scaled time follows TimeScale; unscaled (real) time does not. Inside
// FixedUpdate and the physics step, DeltaTime is the fixed step.
class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  // Scaled seconds since start.
  static float Now();
  // Real seconds since start.
  static float UnscaledNow();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static int FrameCount();
  static bool InFixedTimeStep();
  // A frame longer than this is cut, so a stall never asks for hundreds of fixed steps.
  static float MaximumDeltaTime();

  static void Reset();

 private:
  friend class Runtime;
  static void BeginFrame(float unscaledDelta);
  static void SetInFixedStep(bool inFixedStep);
};

}  // namespace engine

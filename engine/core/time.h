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
  // Frames the game ran unpaused: what a replay or a fingerprint counts.
  static int GameFrameCount();
  static bool InFixedTimeStep();
  // A frame longer than this is cut, so a stall never asks for hundreds of fixed steps.
  static float MaximumDeltaTime();

  // A paused game: from the next frame on, both game clocks stand still (DeltaTime and
  // UnscaledDeltaTime are 0, Now and UnscaledNow keep their values), no fixed step runs, and
  // only the behaviours that run while paused get their Update. The pause takes effect at a
  // frame's start, so a frame always runs whole one way or the other and a paused run resumes
  // exactly where it stopped.
  static void SetPaused(bool paused);
  // Whether the frame under way is paused.
  static bool IsPaused();
  // The real length of the frame under way, paused or not: for the menus shown over a pause.
  static float RealDeltaTime();

  static void Reset();

 private:
  friend class Runtime;
  static void BeginFrame(float unscaledDelta);
  static void SetInFixedStep(bool inFixedStep);
};

}  // namespace engine

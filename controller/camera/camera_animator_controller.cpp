/*
 * Builds the camera's animator controller from three clips whose poses are computed in code. Each
 * pose adds an offset to the captured rest position and sets the result outright, so offsets never
 * add up from frame to frame. The poses capture their settings by value, because they run after
 * this function has returned, but they read the head bob option at each sample, so a changed
 * option shows at the next one.
 */
#include "controller/camera/camera_animator_controller.h"

#include <cmath>

#include "controller/comfort/comfort_options.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"

using engine::AnimationClip;
using engine::AnimationSample;
using engine::AnimatorState;
using engine::Vector3;

namespace {

constexpr float kTwoPi = 6.28318530718f;
// One bob cycle is two steps; at "Move" 0.5 (a walk) the cycle takes one second.
constexpr float kBobCycle = 1.0f;
constexpr float kBobPace = 2.0f;

void SetOffset(const AnimationSample& sample, Vector3 rest, Vector3 offset) {
  sample.target.transform().SetLocalPosition(rest + offset);
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> CreateCameraAnimatorController(
    Vector3 restLocalPosition, const CameraBobSettings& settings) {
  auto controller = std::make_shared<engine::AnimatorController>("OrvikCamera");
  controller->AddFloat("Move").AddTrigger("Jump");

  AnimationClip bob;
  bob.name = "HeadBob";
  bob.length = kBobCycle;
  bob.loop = true;
  bob.pose = [rest = restLocalPosition, settings](const AnimationSample& s) {
    const float move = engine::Mathf::Clamp01(s.animator ? s.animator->GetFloat("Move") : 0.0f);
    // Two straight pieces that meet at the walk: with the default settings and headBob 1, move
    // 0.25 gives 0.015 m, 0.5 gives 0.03 m and 0.75 gives 0.045 m.
    const float amplitude =
        ComfortValues::Current().headBob *
        (move <= 0.5f ? settings.walkAmplitude * move * 2.0f
                      : engine::Mathf::Lerp(settings.walkAmplitude, settings.runAmplitude,
                                            (move - 0.5f) * 2.0f));
    const float phase = s.normalizedTime * kTwoPi;
    // Down twice per cycle (once per step, lowest at a quarter and three quarters), swaying
    // from side to side once.
    const float down = amplitude * (1.0f - std::cos(2.0f * phase)) * 0.5f;
    SetOffset(s, rest, {amplitude * 0.5f * std::sin(phase), -down, 0.0f});
  };
  bob.events = {{kBobCycle * 0.25f, kCameraStepEvent}, {kBobCycle * 0.75f, kCameraStepEvent}};

  AnimationClip jump;
  jump.name = "JumpDip";
  jump.length = 0.5f;
  jump.loop = false;
  jump.pose = [rest = restLocalPosition, dip = settings.jumpDip](const AnimationSample& s) {
    const float scale = ComfortValues::Current().headBob;
    // A full sine: lowest at 0.125 s, equally far above rest at 0.375 s, and back on the rest
    // position at the end.
    SetOffset(s, rest, {0.0f, -scale * dip * std::sin(s.normalizedTime * kTwoPi), 0.0f});
  };

  AnimationClip fell;
  fell.name = "LandingDip";
  fell.length = 0.35f;
  fell.loop = false;
  fell.pose = [rest = restLocalPosition, dip = settings.landingDip](const AnimationSample& s) {
    const float scale = ComfortValues::Current().headBob;
    // Half a sine keeps its sign, so the camera sinks, lowest at 0.175 s, and returns without
    // rising above rest.
    SetOffset(s, rest, {0.0f, -scale * dip * std::sin(s.normalizedTime * kTwoPi * 0.5f), 0.0f});
  };

  // The pace is multiplied by the float "Move": 2.0 * 0.5 is one bob cycle per second, 2.0 * 1 is
  // two.
  controller->AddState({"Move", bob, {}, kBobPace})
      .AddState({"Jump", jump, "Move", 1.0f})
      .AddState({"Fell", fell, "Move", 1.0f})
      .AddTransition("", "Jump", "Jump")
      .SetSpeedParameter("Move", "Move");
  return controller;
}

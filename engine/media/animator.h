#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/media/animation_clip.h"

namespace engine {

enum class AnimatorParameterType { kFloat, kBool, kTrigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::kFloat;
  float defaultValue = 0.0f;
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  // Where a non-looping clip goes when it ends; empty holds its last pose.
  std::string next;
  float speed = 1.0f;
};

// A state machine of procedural clips, supplied by the scene and shared by the animators that
// use it. The first state added is the default. Transitions fire on triggers; a non-looping
// state may also move on to its `next` state when its clip ends. Add states and parameters before
// the transitions that name them.
class AnimatorController {
 public:
  explicit AnimatorController(std::string name = {}) : _name(std::move(name)) {}

  const std::string& Name() const { return _name; }

  AnimatorController& AddFloat(std::string name, float value = 0.0f);
  AnimatorController& AddBool(std::string name, bool value = false);
  AnimatorController& AddTrigger(std::string name);
  AnimatorController& AddState(AnimatorState state);
  // From `from` (empty: any state) to `to` when `trigger` is set; the trigger is consumed.
  AnimatorController& AddTransition(std::string_view from, std::string_view trigger,
                                    std::string_view to);
  // The state's pace is also multiplied by this float parameter, so one parameter can both
  // blend a clip's pose and set its pace, as a walk-to-run blend needs.
  AnimatorController& SetSpeedParameter(std::string_view state, std::string_view parameter);

  // Indices, or -1.
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;

  const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
  const std::vector<AnimatorState>& States() const { return _states; }

 private:
  friend class Animator;
  struct Transition {
    int from;  // -1: any state
    int trigger;
    int to;
  };
  AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float value);

  std::string _name;
  std::vector<AnimatorParameter> _parameters;
  std::vector<AnimatorState> _states;
  std::vector<Transition> _transitions;
  // Index of each state's `next`, or -1; resolved as states and transitions are added.
  std::vector<int> _next;
  // Index of each state's speed parameter, or -1.
  std::vector<int> _speedParameter;
};

// Runs an AnimatorController on its object. Advanced after the behaviours' Update by the scaled
// frame time (or the real one in kUnscaledTime mode) while enabled and active (MediaSystem). A
// disabled animator holds its pose and its state; enabling it again carries on from there. With
// root motion applied, the current clip's root velocity carries the object along its own axes.
class Animator final : public Behaviour {
 public:
  enum class UpdateMode { kNormal, kUnscaledTime };

  const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }
  // Resets the parameters to their defaults and enters the default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);

  // Unknown names (or a parameter of another type) are logged once per name as a warning and
  // otherwise ignored.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // A trigger stays set until a transition consumes it or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  // Enters the state at once, at `normalizedTime` of its clip. An unknown state is logged as a
  // warning and changes nothing.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);

  // Empty without a controller.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }
  // Seconds into the current state's clip.
  float StateTime() const { return _time; }

  bool ApplyRootMotion() const { return _applyRootMotion; }
  void SetApplyRootMotion(bool apply) { _applyRootMotion = apply; }
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  UpdateMode GetUpdateMode() const { return _updateMode; }
  void SetUpdateMode(UpdateMode mode) { _updateMode = mode; }

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class MediaSystem;
  // Called by the media system.
  void Step(float deltaTime);

  // The parameter's index if it exists with that type; warns otherwise.
  int Parameter(std::string_view name, AnimatorParameterType type) const;
  void EnterState(int state, float time);

  std::shared_ptr<const AnimatorController> _controller;
  std::vector<float> _values;
  int _state = -1;
  float _time = 0.0f;
  bool _fromStart = true;
  bool _applyRootMotion = false;
  float _speed = 1.0f;
  UpdateMode _updateMode = UpdateMode::kNormal;
  unsigned _entries = 0;
  mutable std::vector<std::string> _warned;
};

}  // namespace engine

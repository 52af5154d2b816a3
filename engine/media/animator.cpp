/*
 * Builds state machines of clips and runs them on objects. The controller's Add methods resolve
 * names to indices as they are called, so stepping needs no name lookups. An animator keeps its
 * own parameter values, state and clock, which lets several share one controller. Step takes at
 * most one triggered transition, advances the current clip through AdvanceClip, applies root
 * motion and finally follows the state's `next` if the clip has ended. EnterState counts entries,
 * and Step compares that count to see whether an event changed the state under it.
 */
#include "engine/media/animator.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/media/media_registry.h"

namespace engine {
namespace {

// Static, because CurrentStateName returns a reference that must outlive the call.
const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::kFloat:
      return "float";
    case AnimatorParameterType::kBool:
      return "bool";
    case AnimatorParameterType::kTrigger:
      return "trigger";
  }
  return "";
}

}  // namespace

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                                     float value) {
  // The first definition wins. Parameters are only ever appended, so an index held by a transition
  // or a speed setting stays valid.
  if (FindParameter(name) >= 0) {
    Debug::LogError("AnimatorController \"" + _name + "\": parameter \"" + name +
                    "\" already exists");
    return *this;
  }
  _parameters.push_back(AnimatorParameter{std::move(name), type, value});
  return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float value) {
  return AddParameter(std::move(name), AnimatorParameterType::kFloat, value);
}

AnimatorController& AnimatorController::AddBool(std::string name, bool value) {
  // Parameters of all types are stored as floats, so one array of values serves them all; a bool
  // is true when its value is not zero.
  return AddParameter(std::move(name), AnimatorParameterType::kBool, value ? 1.0f : 0.0f);
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
  return AddParameter(std::move(name), AnimatorParameterType::kTrigger, 0.0f);
}

AnimatorController& AnimatorController::AddState(AnimatorState state) {
  if (FindState(state.name) >= 0) {
    Debug::LogError("AnimatorController \"" + _name + "\": state \"" + state.name +
                    "\" already exists");
    return *this;
  }
  _states.push_back(std::move(state));
  // Resolve every `next` again: a state may name one added after it.
  _next.assign(_states.size(), -1);
  // Resized rather than reassigned, so speed parameters set for earlier states survive and only
  // the new state gets -1.
  _speedParameter.resize(_states.size(), -1);
  for (std::size_t i = 0; i < _states.size(); ++i) {
    // A `next` that names no state added so far stays -1, which Step treats as having none.
    if (!_states[i].next.empty()) _next[i] = FindState(_states[i].next);
  }
  return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string_view from,
                                                      std::string_view trigger,
                                                      std::string_view to) {
  // Here -1 can mean either "any state" or "not found"; the check below tells them apart by
  // whether `from` is empty.
  const int fromIndex = from.empty() ? -1 : FindState(from);
  const int triggerIndex = FindParameter(trigger);
  const int toIndex = FindState(to);
  const bool triggerOk =
      triggerIndex >= 0 &&
      _parameters[static_cast<std::size_t>(triggerIndex)].type == AnimatorParameterType::kTrigger;
  if ((!from.empty() && fromIndex < 0) || !triggerOk || toIndex < 0) {
    Debug::LogError("AnimatorController \"" + _name + "\": transition " + std::string(from) +
                    " -(" + std::string(trigger) + ")-> " + std::string(to) +
                    " names an unknown state or trigger");
    return *this;
  }
  // Insertion order is priority: Step takes the first transition that matches.
  _transitions.push_back(Transition{fromIndex, triggerIndex, toIndex});
  return *this;
}

AnimatorController& AnimatorController::SetSpeedParameter(std::string_view state,
                                                          std::string_view parameter) {
  const int stateIndex = FindState(state);
  const int parameterIndex = FindParameter(parameter);
  if (stateIndex < 0 || parameterIndex < 0 ||
      _parameters[static_cast<std::size_t>(parameterIndex)].type != AnimatorParameterType::kFloat) {
    Debug::LogError("AnimatorController \"" + _name + "\": speed parameter " +
                    std::string(parameter) + " of state " + std::string(state) +
                    " names an unknown state or float");
    return *this;
  }
  _speedParameter[static_cast<std::size_t>(stateIndex)] = parameterIndex;
  return *this;
}

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < _states.size(); ++i) {
    if (_states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < _parameters.size(); ++i) {
    if (_parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  _controller = std::move(controller);
  // Raised even for a null controller, so that a Step in progress stops before it uses the new
  // _state with the old controller's tables.
  ++_entries;
  _values.clear();
  _state = -1;
  _time = 0.0f;
  _fromStart = true;
  if (!_controller) return;
  // _values runs parallel to Parameters(): the index from FindParameter is valid in both.
  for (const AnimatorParameter& p : _controller->Parameters()) _values.push_back(p.defaultValue);
  if (!_controller->States().empty()) EnterState(0, 0.0f);
}

int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
  const int index = _controller ? _controller->FindParameter(name) : -1;
  if (index >= 0 && _controller->Parameters()[static_cast<std::size_t>(index)].type == type) {
    return index;
  }
  // Remembered by name alone, so a name already reported as a missing float is not reported again
  // as a missing bool. The list also outlives a change of controller.
  if (std::find(_warned.begin(), _warned.end(), name) == _warned.end()) {
    _warned.emplace_back(name);
    Debug::LogWarning("Animator on \"" + gameObject().Name() + "\": no " + TypeName(type) +
                      " parameter \"" + std::string(name) + "\"");
  }
  return -1;
}

void Animator::SetFloat(std::string_view name, float value) {
  const int i = Parameter(name, AnimatorParameterType::kFloat);
  if (i >= 0) _values[static_cast<std::size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
  const int i = Parameter(name, AnimatorParameterType::kFloat);
  return i >= 0 ? _values[static_cast<std::size_t>(i)] : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int i = Parameter(name, AnimatorParameterType::kBool);
  if (i >= 0) _values[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = Parameter(name, AnimatorParameterType::kBool);
  return i >= 0 && _values[static_cast<std::size_t>(i)] != 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
  const int i = Parameter(name, AnimatorParameterType::kTrigger);
  if (i >= 0) _values[static_cast<std::size_t>(i)] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
  const int i = Parameter(name, AnimatorParameterType::kTrigger);
  if (i >= 0) _values[static_cast<std::size_t>(i)] = 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const int i = Parameter(name, AnimatorParameterType::kTrigger);
  return i >= 0 && _values[static_cast<std::size_t>(i)] != 0.0f;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const int state = _controller ? _controller->FindState(stateName) : -1;
  if (state < 0) {
    Debug::LogWarning("Animator on \"" + gameObject().Name() + "\": state \"" +
                      std::string(stateName) + "\" could not be found");
    return;
  }
  const AnimationClip& clip = _controller->States()[static_cast<std::size_t>(state)].clip;
  // A normalizedTime of 0.5 in a 2 second clip enters at 1 second. Events before that point are
  // skipped, while one exactly there fires on the next step.
  EnterState(state, std::clamp(normalizedTime, 0.0f, 1.0f) * clip.SafeLength());
}

const std::string& Animator::CurrentStateName() const {
  if (!_controller || _state < 0) return EmptyName();
  return _controller->States()[static_cast<std::size_t>(_state)].name;
}

void Animator::EnterState(int state, float time) {
  _state = state;
  _time = time;
  // Makes the next advance include events at the entry time itself, such as one at 0, which would
  // otherwise be excluded as already passed.
  _fromStart = true;
  ++_entries;
}

void Animator::Step(float deltaTime) {
  if (!_controller || _state < 0) return;
  // Held here: an animation event may hand the animator another controller.
  const std::shared_ptr<const AnimatorController> controller = _controller;
  for (const AnimatorController::Transition& t : controller->_transitions) {
    // A trigger whose transition does not start from the current state is left set and can still
    // fire later.
    if (t.from >= 0 && t.from != _state) continue;
    float& trigger = _values[static_cast<std::size_t>(t.trigger)];
    if (trigger == 0.0f) continue;
    // Consumed before entering, so one SetTrigger causes one transition. Triggers of later
    // transitions in the list stay set for following steps.
    trigger = 0.0f;
    EnterState(t.to, 0.0f);
    break;
  }
  // Read after the transitions, so a state just entered is advanced by this frame's time at once.
  const AnimatorState& state = controller->States()[static_cast<std::size_t>(_state)];
  const int paceParameter = controller->_speedParameter[static_cast<std::size_t>(_state)];
  const float pace = paceParameter >= 0 ? _values[static_cast<std::size_t>(paceParameter)] : 1.0f;
  // The factors multiply: 0.02 s at speed 1.5, state speed 2 and pace 0.5 gives 0.03 s. A negative
  // product becomes zero and holds the clip still.
  const float delta = std::max(deltaTime * _speed * state.speed * pace, 0.0f);
  const float before = _time;
  // Taken after the transition above, whose own entry would otherwise look like a change made by
  // an event.
  const unsigned entries = _entries;
  bool finished = false;
  float time = _time;
  CallGuarded(*this, "Animator", [&] {
    time = AdvanceClip(state.clip, gameObject(), this, _time, delta, _fromStart, finished);
  });
  // An event that played another state has the last word.
  if (entries != _entries) return;
  _time = time;
  _fromStart = false;
  if (_applyRootMotion && state.clip.rootVelocity != Vector3::Zero()) {
    // A finished clip carries the object only up to its end.
    const float moved = state.clip.loop ? delta : std::max(_time - before, 0.0f);
    Transform& t = transform();
    // The velocity is in the object's own axes, so it is turned by the transform before being
    // added to the position.
    t.SetPosition(t.Position() + t.TransformDirection(state.clip.rootVelocity * moved));
  }
  if (finished) {
    // Time left over past the end is not carried into the next state, which starts at 0. Without a
    // next state the animator stays here, and each later step poses the object at the end again
    // without repeating the events.
    const int next = controller->_next[static_cast<std::size_t>(_state)];
    if (next >= 0) EnterState(next, 0.0f);
  }
}

void Animator::Awake() {
  RegisterMedia(*this, &MediaRegistry::Animators);
}

void Animator::OnDestroy() {
  UnregisterMedia(*this, &MediaRegistry::Animators);
}

}  // namespace engine

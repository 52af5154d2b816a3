#pragma once

#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Process-wide state kept in one place: each library keeps its state's type to itself and asks
// the context for the one instance; the context builds it on first use and never destroys it (a
// process may end through exit() mid-frame, see Immortal). ResetAll puts every state back to its
// start-up value in one place, so a test, or a second run in the same process, starts from what
// a fresh process would see. Each layer has one: the engine's is EngineContext::Process().
class StateContext {
 public:
  // Scenes are torn down before anything else is put back: what their behaviours do while being
  // destroyed (kill tweens, stop voices, log) still reaches the states it expects.
  enum class ResetOrder { kScenes, kState };

  template <class T>
  using Resetter = void (*)(T&);

  // The process's instance of T, built on first use. Ask once per type, from the state's own
  // accessor, and keep the reference: it stays valid for the whole process. `reset` puts the
  // state back to its start-up value; the default assigns a freshly built T over it.
  template <class T>
  T& Hold(Resetter<T> reset = &AssignFresh<T>, ResetOrder order = ResetOrder::kState);

  // Takes in a state that lives in static storage of its own, for a hot path whose accessor the
  // compiler should see as a fixed address: the context resets it but does not own it.
  template <class T>
  void Adopt(T& state, Resetter<T> reset, ResetOrder order = ResetOrder::kState);

  // Puts every held state back to its start-up value: the scenes first, then the rest in the
  // order they were first used.
  void ResetAll();

  template <class T>
  static void AssignFresh(T& state) {
    state = T();
  }
  // For state that belongs to the objects that registered it (log sinks, the live input system):
  // their own lifetimes put it back.
  template <class T>
  static void KeepAsIs(T&) {}

 private:
  struct HeldState {
    virtual ~HeldState() = default;
    virtual void Reset() = 0;
    ResetOrder order = ResetOrder::kState;
  };
  template <class T>
  struct HeldOf final : HeldState {
    T value = T();
    Resetter<T> reset = nullptr;
    void Reset() override { reset(value); }
  };

  template <class T>
  struct AdoptedOf final : HeldState {
    T* state = nullptr;
    Resetter<T> reset = nullptr;
    void Reset() override { reset(*state); }
  };

  void Add(std::unique_ptr<HeldState> held);
  void ResetPass(ResetOrder order);

  std::mutex _mutex;
  std::vector<std::unique_ptr<HeldState>> _held;
};

template <class T>
T& StateContext::Hold(Resetter<T> reset, ResetOrder order) {
  auto held = std::make_unique<HeldOf<T>>();
  held->reset = reset;
  held->order = order;
  T& value = held->value;
  Add(std::move(held));
  return value;
}

template <class T>
void StateContext::Adopt(T& state, Resetter<T> reset, ResetOrder order) {
  auto adopted = std::make_unique<AdoptedOf<T>>();
  adopted->state = &state;
  adopted->reset = reset;
  adopted->order = order;
  Add(std::move(adopted));
}

// The engine's context: the log's settings, the platform model, the random generator, the scene
// list, the clocks, and the subsystems' shared state (the tweens, the audio mix and output, the
// textures, the live input system, the prefs store, the resource root).
class EngineContext {
 public:
  static StateContext& Process();
};

}  // namespace engine

/*
 * Builds small scenes for prop tests and runs them frame by frame. A test or derived fixture calls
 * Build() with a function that creates objects through the static helpers, and the scene keeps
 * ownership of what they return by reference. The helpers turn self-starting off for sounds and
 * particles, so what plays later was started by the prop or the test. The log is emptied after
 * loading, so the log checks cover what follows.
 */
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "engine/media/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "tests/support/engine_test.h"

namespace props_testing {

// A silent clip of that length.
inline engine::AudioClipPtr Clip(const std::string& name, float seconds) {
  // One sample per millisecond keeps the buffers small: 0.5 s gives 500 samples. Rounding, not
  // cutting off, keeps a product that lands just under a whole number from losing a sample.
  constexpr int kRate = 1000;
  return std::make_shared<engine::AudioClip>(
      name, kRate,
      std::vector<float>(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f));
}

// Props are built in a scene builder, as the game's scenes build them: every reference is set
// before the prop wakes.
class PropTest : public testing_support::SceneTest {
 protected:
  engine::Scene& Build(const std::function<void(engine::Scene&)>& builder) {
    engine::Scene& scene = LoadScene("Props", builder);
    // Lines written while the scene loads and its components wake are dropped here, so a test that
    // is about them cannot use this method as it stands.
    log.Clear();
    return scene;
  }

  static engine::GameObject& Make(engine::Scene& scene, const std::string& name,
                                  engine::GameObject* parent = nullptr, bool active = true) {
    // Without a parent the object becomes a root of the scene.
    engine::GameObject& object =
        scene.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    // The state is set before the caller adds components, so those of an object made inactive are
    // added while it is already off.
    object.SetActive(active);
    return object;
  }

  static engine::AudioSource& Audio(engine::GameObject& object, float seconds) {
    auto& audio = object.AddComponent<engine::AudioSource>();
    audio.SetClip(Clip(object.Name() + " sound", seconds));
    audio.SetPlayOnAwake(false);
    return audio;
  }

  static engine::ParticleSystem& Emitter(engine::GameObject& object) {
    auto& emitter = object.AddComponent<engine::ParticleSystem>();
    emitter.SetPlayOnAwake(false);
    return emitter;
  }

  static engine::BoxCollider& Volume(engine::GameObject& object) {
    // A trigger reports overlaps without pushing bodies away, so it does not hold up objects that
    // fall through it.
    auto& volume = object.AddComponent<engine::BoxCollider>();
    volume.SetIsTrigger(true);
    return volume;
  }

  // Ticks until `done` holds, at most `seconds`; the real time it took.
  float TimeUntil(const std::function<bool()>& done, float seconds) {
    float elapsed = 0.0f;
    // The condition is tested before the first tick, so one that already holds gives 0. A result
    // that reaches the limit usually means it never held; callers compare the time with the
    // expected one to notice this.
    while (!done() && elapsed < seconds) {
      Tick();
      elapsed += kFrame;
    }
    return elapsed;
  }

  // Looks at what was logged since the last clearing, normally the one in Build().
  bool NoErrorOrWarning() const {
    return log.Count(engine::LogType::kError) == 0 && log.Count(engine::LogType::kWarning) == 0;
  }
};

}  // namespace props_testing

/*
 * Moves the active scene's sounds, animations and particles through a frame in three phases, each
 * of which looks up the scene's registry afresh and keeps nothing between calls. Audio clocks
 * advance first, then pending starts and simulation steps run, and last the resulting positions go
 * to the audio device. A scene without a registry skips the first two phases.
 */
#include "engine/media/media_system.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/media/animation.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/media/media_registry.h"
#include "engine/media/particle_system.h"

namespace engine {

void MediaSystem::ReadInput() {
  MediaRegistry* registry = MediaRegistry::Active();
  if (!registry) return;
  const float real = Time::UnscaledDeltaTime();
  registry->AudioSources().ForEach([real](AudioSource& source) { source.AdvanceClock(real); });
}

void MediaSystem::AdvanceTimers() {
  MediaRegistry* registry = MediaRegistry::Active();
  // Paused, nothing starts and nothing moves on: it all waits for the game to go on.
  if (!registry || Time::IsPaused()) return;
  // Pending starts come before the steps below, so an emitter or animation started here can
  // already be stepped by this frame's time.
  registry->AudioSources().ForEach([](AudioSource& source) { source.RunPendingPlay(); });
  registry->ParticleSystems().ForEach([](ParticleSystem& system) { system.RunPendingPlay(); });
  registry->Animations().ForEach([](Animation& animation) { animation.RunPendingPlay(); });

  const float scaled = Time::DeltaTime();
  const float real = Time::UnscaledDeltaTime();
  registry->Animators().ForEach([&](Animator& animator) {
    if (!animator.IsActiveAndEnabled()) return;
    // At half time scale, a 0.02 s frame steps a kUnscaledTime animator by 0.02 and the others by
    // 0.01.
    animator.Step(animator.GetUpdateMode() == Animator::UpdateMode::kUnscaledTime ? real : scaled);
  });
  registry->Animations().ForEach([scaled](Animation& animation) {
    if (animation.IsActiveAndEnabled()) animation.Step(scaled);
  });
  registry->ParticleSystems().ForEach([scaled](ParticleSystem& system) {
    if (system.IsActiveAndEnabled()) system.Step(scaled);
  });
}

void MediaSystem::Present() {
  MediaRegistry* registry = MediaRegistry::Active();
  AudioDevice& device = Audio::Device();
  // With no registry or no active listener the pose keeps its defaults, while volume and paused
  // state still reach the device.
  ListenerSettings listener;
  listener.volume = AudioListener::Volume();
  if (registry) {
    if (const AudioListener* ears = registry->AudioListeners().FindFirst(
            [](const AudioListener& l) { return l.IsActiveAndEnabled(); })) {
      listener.position = ears->transform().Position();
      listener.rotation = ears->transform().Rotation();
    }
    registry->AudioSources().ForEach(
        [&device](AudioSource& source) { source.PushPositions(device); });
  }
  device.SetListener(listener);
  device.SetPaused(Time::IsPaused());
}

}  // namespace engine

#pragma once

#include <string>

#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "engine/media/light.h"
#include "engine/media/particle_system.h"
#include "scenes/kit/shapes.h"

namespace kit {

// What a particle effect looks like; emits along its object's +z.
struct EmitterLook {
  Color color = Color::White();
  float rate = 40.0f;
  engine::MinMax speed{1.0f, 2.0f};
  engine::MinMax lifetime{0.6f, 1.2f};
  engine::MinMax size{0.05f, 0.1f};
  float gravity = 0.0f;
  float coneAngle = 15.0f;
  float radius = 0.05f;
  bool looping = true;
  int maxParticles = 200;
};

// The effects' named looks, so that a builder says what it shows, not how it is tuned.
namespace looks {
// A jet of fire.
EmitterLook Flames();
// A greenish haze rising well over what gives it off.
EmitterLook Stink();
// Brown lumps thrown wide, falling.
EmitterLook Splatter();
// Small golden sparks.
EmitterLook Sparkle();
// Water drops sprayed in a wide cone, falling.
EmitterLook Spray();
// A fast pale stream of air.
EmitterLook AirBlast();
// A yellowish puff, played as a burst.
EmitterLook FartCloud();
// Pink bubbles, played as a burst.
EmitterLook SoapBubbles();
// Blue drops flung up round a splash.
EmitterLook Splash();
}  // namespace looks

// An emitter that waits to be played.
engine::ParticleSystem& AddEmitter(engine::GameObject& object, const EmitterLook& look);
engine::ParticleSystem& Emitter(engine::Scene& scene, const std::string& name,
                                engine::Transform* parent, Vector3 position, Vector3 euler,
                                const EmitterLook& look);
// A point light of its own object, for what glows in the room.
engine::Light& Glowing(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                       Vector3 position, Color color, float intensity, float range);
// A 3D sound source in the room that waits to be played.
engine::AudioSource& AddSound(engine::GameObject& object, engine::AudioClipPtr clip,
                              float volume = 1.0f, bool loop = false, float maxDistance = 15.0f);
// A sound a player has to notice (an anomaly's, a prop's show, a character's theme): at its full
// level within 3 m of its prop, half of it at 6 m, so it carries across the room.
engine::AudioSource& AddNoticedSound(engine::GameObject& object, engine::AudioClipPtr clip,
                                     float volume = 1.0f, bool loop = false);

}  // namespace kit

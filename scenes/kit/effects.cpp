/*
 * Turns tuning values into configured particle systems, lights and sounds on scene objects. A look
 * function returns an EmitterLook that overrides some of the struct's defaults, and AddEmitter
 * copies it into a particle system, either on an object the caller already has or, through
 * Emitter, on a new one. Emitters and sounds are set not to start by themselves, so something has
 * to play them. AddNoticedSound goes through AddSound and then widens the range of full volume.
 */
#include "scenes/kit/effects.h"

#include "engine/core/scene.h"

namespace kit {

engine::ParticleSystem& AddEmitter(engine::GameObject& object, const EmitterLook& look) {
  auto& particles = object.AddComponent<engine::ParticleSystem>();
  particles.SetPlayOnAwake(false);
  particles.SetLooping(look.looping);
  particles.SetMaxParticles(look.maxParticles);
  particles.SetEmissionRate(look.rate);
  particles.SetStartSpeed(look.speed);
  particles.SetStartLifetime(look.lifetime);
  particles.SetStartSize(look.size);
  particles.SetStartColor(look.color);
  // Fades each particle out over its life: white leaves look.color as it is at birth, and the
  // alpha falling to 0 keeps particles from vanishing abruptly.
  particles.SetColorOverLifetime(Color::White(), Color::White().WithAlpha(0.0f));
  particles.SetGravityModifier(look.gravity);
  engine::ParticleShapeSettings shape;
  shape.type = engine::ParticleShape::kCone;
  shape.angle = look.coneAngle;
  shape.radius = look.radius;
  particles.SetShape(shape);
  return particles;
}

// The look holds no direction: euler aims the cone, which opens along the new object's +z.
engine::ParticleSystem& Emitter(engine::Scene& scene, const std::string& name,
                                engine::Transform* parent, Vector3 position, Vector3 euler,
                                const EmitterLook& look) {
  return AddEmitter(Group(scene, name, parent, position, euler), look);
}

namespace looks {

// With no gravity a flame's reach is speed times lifetime, from 3 x 0.3 = 0.9 m to 4.5 x 0.5 =
// 2.25 m, so changing either range changes the length of the jet.
EmitterLook Flames() {
  return {.color = {1.0f, 0.55f, 0.1f, 0.9f},
          .rate = 120,
          .speed = {3.0f, 4.5f},
          .lifetime = {0.3f, 0.5f},
          .size = {0.12f, 0.25f},
          .coneAngle = 12};
}

EmitterLook Stink() {
  return {.color = {0.45f, 0.65f, 0.1f, 0.5f},
          .rate = 30,
          .speed = {0.4f, 0.7f},
          .lifetime = {1.5f, 2.5f},
          .size = {0.25f, 0.5f}};
}

EmitterLook Splatter() {
  return {.color = {0.4f, 0.24f, 0.1f, 1},
          .rate = 300,
          .speed = {3, 6},
          .gravity = 1.0f,
          .coneAngle = 80};
}

EmitterLook Sparkle() {
  return {.color = {1.0f, 0.9f, 0.4f, 1},
          .rate = 25,
          .speed = {0.3f, 0.8f},
          .size = {0.03f, 0.06f},
          .coneAngle = 40};
}

// At 150 drops a second living up to 1.2 s, at most about 180 are alive at once, which fits under
// the cap of 300.
EmitterLook Spray() {
  return {.color = {0.7f, 0.85f, 1.0f, 0.7f},
          .rate = 150,
          .speed = {1.0f, 2.5f},
          .lifetime = {0.8f, 1.2f},
          .gravity = 1.0f,
          .coneAngle = 60,
          .maxParticles = 300};
}

EmitterLook AirBlast() {
  return {.color = {0.9f, 0.95f, 1.0f, 0.4f}, .rate = 120, .speed = {3, 5}, .coneAngle = 20};
}

// A rate of 0 emits nothing over time, so the puff shows only when the caller emits particles
// itself.
EmitterLook FartCloud() {
  return {.color = {0.55f, 0.5f, 0.2f, 0.5f},
          .rate = 0,
          .speed = {0.5f, 1.2f},
          .size = {0.3f, 0.5f},
          .coneAngle = 70,
          .looping = false};
}

EmitterLook SoapBubbles() {
  return {.color = {1.0f, 0.7f, 0.9f, 0.8f},
          .rate = 0,
          .speed = {0.5f, 1.5f},
          .size = {0.04f, 0.09f},
          .coneAngle = 60,
          .looping = false};
}

EmitterLook Splash() {
  return {.color = {0.4f, 0.7f, 1.0f, 0.9f},
          .rate = 30,
          .speed = {0.5f, 1.5f},
          .size = {0.06f, 0.1f},
          .coneAngle = 50};
}

}  // namespace looks

engine::Light& Glowing(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                       Vector3 position, Color color, float intensity, float range) {
  auto& light = Group(scene, name, parent, position).AddComponent<engine::Light>();
  light.SetColor(color);
  light.SetIntensity(intensity);
  light.SetRange(range);
  return light;
}

engine::AudioSource& AddSound(engine::GameObject& object, engine::AudioClipPtr clip, float volume,
                              bool loop, float maxDistance) {
  auto& source = object.AddComponent<engine::AudioSource>();
  source.SetPlayOnAwake(false);
  source.SetClip(std::move(clip));
  source.SetVolume(volume);
  source.SetLoop(loop);
  source.SetSpatialBlend(1.0f);
  source.SetMinDistance(1.5f);
  source.SetMaxDistance(maxDistance);
  return source;
}

engine::AudioSource& AddNoticedSound(engine::GameObject& object, engine::AudioClipPtr clip,
                                     float volume, bool loop) {
  engine::AudioSource& source = AddSound(object, std::move(clip), volume, loop, 20.0f);
  // Has to follow AddSound, which has just set 1.5 m.
  source.SetMinDistance(3.0f);
  return source;
}

}  // namespace kit

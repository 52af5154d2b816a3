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
  particles.SetColorOverLifetime(Color::White(), Color::White().WithAlpha(0.0f));
  particles.SetGravityModifier(look.gravity);
  engine::ParticleShapeSettings shape;
  shape.type = engine::ParticleShape::kCone;
  shape.angle = look.coneAngle;
  shape.radius = look.radius;
  particles.SetShape(shape);
  return particles;
}

engine::ParticleSystem& Emitter(engine::Scene& scene, const std::string& name,
                                engine::Transform* parent, Vector3 position, Vector3 euler,
                                const EmitterLook& look) {
  return AddEmitter(Group(scene, name, parent, position, euler), look);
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
  source.SetMinDistance(3.0f);
  return source;
}

}  // namespace kit

/*
 * Drives particle emitters frame by frame and checks how many particles live, where they are and
 * whether the emitter still plays. Tests configure an emitter, start it by hand and advance the
 * engine clock, so counts follow from rate, burst times and lifetime. Stop, clear and play are
 * also tested through a parent and its descendants, including an inactive one. The last test
 * leaves automatic play on and sets it against a component that stops the emitters while waking.
 */
#include <cmath>

#include "engine/media/particle_system.h"
#include "media_test_support.h"

namespace {

using engine::MinMax;
using engine::ParticleStopBehavior;
using engine::ParticleSystem;

class ParticleSystemTest : public media_testing::MediaTest {
 protected:
  // Turns automatic play off so that a test can finish its setup before emission starts, and fixes
  // the seed so that random values repeat between runs.
  ParticleSystem& MakeEmitter(const std::string& name = "Emitter",
                              engine::Transform* parent = nullptr) {
    engine::GameObject& object = ActiveScene().CreateGameObject(name, parent);
    ParticleSystem& emitter = object.AddComponent<ParticleSystem>();
    emitter.SetPlayOnAwake(false);
    emitter.SetRandomSeed(3);
    return emitter;
  }
};

TEST_F(ParticleSystemTest, LiveCountIsBoundedByThePool) {
  ParticleSystem& emitter = MakeEmitter();
  emitter.SetMaxParticles(50);
  emitter.SetEmissionRate(1000.0f);
  // Ten seconds outlasts the 90 frames, about 1.5 seconds at 60 Hz, so no particle dies and frees
  // a slot. At 1000 per second the pool of 50 fills within a few frames.
  emitter.SetStartLifetime(MinMax::Constant(10.0f));
  emitter.Play();
  for (int frame = 0; frame < 90; ++frame) {
    Tick();
    ASSERT_LE(emitter.ParticleCount(), 50u) << "frame " << frame;
  }
  EXPECT_EQ(emitter.ParticleCount(), 50u);
  // A manual emission into a full pool adds nothing and replaces nothing that would change the
  // count.
  emitter.Emit(10);
  EXPECT_EQ(emitter.ParticleCount(), 50u);
}

TEST_F(ParticleSystemTest, StopAndClearEmptiesAtOnceWhileStopLetsParticlesDie) {
  for (const auto behavior :
       {ParticleStopBehavior::kStopEmitting, ParticleStopBehavior::kStopEmittingAndClear}) {
    ParticleSystem& emitter = MakeEmitter();
    emitter.SetEmissionRate(100.0f);
    emitter.SetStartLifetime(MinMax::Constant(0.5f));
    emitter.Play();
    Advance(1.0f);
    // With 100 particles per second living half a second, about 50 are alive at a time; the lower
    // bound of 30 only makes sure there is something to stop.
    const std::size_t before = emitter.ParticleCount();
    ASSERT_GT(before, 30u);
    emitter.Stop(true, behavior);
    EXPECT_FALSE(emitter.IsPlaying());
    EXPECT_FALSE(emitter.IsEmitting());
    if (behavior == ParticleStopBehavior::kStopEmittingAndClear) {
      EXPECT_EQ(emitter.ParticleCount(), 0u);
      EXPECT_FALSE(emitter.IsAlive());
    } else {
      // Stopping emission alone removes nothing immediately, so the emitter is alive while no
      // longer playing. The tick and the further half second outlast the 0.5 second lifetime of
      // the youngest particle.
      EXPECT_EQ(emitter.ParticleCount(), before);
      EXPECT_TRUE(emitter.IsAlive());
      Tick();
      EXPECT_LE(emitter.ParticleCount(), before) << "no new particles";
      Advance(0.5f);
      EXPECT_EQ(emitter.ParticleCount(), 0u);
      EXPECT_FALSE(emitter.IsAlive());
    }
  }
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachTheChildrenUnlessTold) {
  ParticleSystem& parent = MakeEmitter("Parent");
  ParticleSystem& child = MakeEmitter("Child", &parent.transform());
  ParticleSystem& grandchild = MakeEmitter("Grandchild", &child.transform());
  grandchild.gameObject().SetActive(false);
  parent.Play();
  EXPECT_TRUE(child.IsPlaying());
  EXPECT_TRUE(grandchild.IsPlaying()) << "inactive children are included";
  Advance(0.5f);
  EXPECT_GT(child.ParticleCount(), 0u);
  EXPECT_EQ(grandchild.ParticleCount(), 0u) << "an inactive emitter does not simulate";

  // Passing false limits the stop to the parent. With true, IsAlive also looks at the descendants,
  // so the child that is still playing keeps the answer true.
  parent.Stop(false);
  EXPECT_FALSE(parent.IsPlaying());
  EXPECT_TRUE(child.IsPlaying());
  EXPECT_TRUE(parent.IsAlive(true));

  // Clearing reaches the child too but does not stop it; the separate Stop below is what ends
  // playback in the hierarchy.
  parent.Clear();
  EXPECT_EQ(parent.ParticleCount(), 0u);
  EXPECT_EQ(child.ParticleCount(), 0u);
  parent.Stop(true, ParticleStopBehavior::kStopEmittingAndClear);
  EXPECT_FALSE(child.IsPlaying());
  EXPECT_FALSE(grandchild.IsPlaying());
  EXPECT_FALSE(parent.IsAlive(true));
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycle) {
  ParticleSystem& emitter = MakeEmitter();
  emitter.SetEmissionRate(0.0f);
  emitter.SetDuration(1.0f);
  // The long lifetime keeps particles from dying during the test, so the live count equals the
  // total emitted so far.
  emitter.SetStartLifetime(MinMax::Constant(100.0f));
  emitter.SetBursts({{0.0f, 5}, {0.5f, 7}});
  emitter.Play();
  struct Case {
    float until;
    std::size_t count;
  };
  float now = 0.0f;
  // A cycle lasts one second and emits 5 at its start and 7 at its middle. At 0.75 s that makes
  // 12, at 1.25 s the second cycle's start makes 17, and by 2.75 s three full pairs give 3 * 12 =
  // 36. The sample times keep clear of the burst times, so frame rounding can't shift a result.
  for (const Case c : {Case{0.25f, 5}, Case{0.75f, 12}, Case{1.25f, 17}, Case{2.75f, 36}}) {
    Advance(c.until - now);
    now = c.until;
    EXPECT_EQ(emitter.ParticleCount(), c.count) << "at " << c.until << " s";
  }
}

TEST_F(ParticleSystemTest, RateEmitsThatManyPerSecond) {
  ParticleSystem& emitter = MakeEmitter();
  emitter.SetEmissionRate(30.0f);
  emitter.Play();
  // Two seconds at 30 per second gives 60, and the default lifetime is long enough that none has
  // died. One particle of slack covers rounding at frame edges.
  Advance(2.0f);
  EXPECT_NEAR(static_cast<double>(emitter.ParticleCount()), 60.0, 1.0);
}

TEST_F(ParticleSystemTest, NonLoopingEmitterPlaysUntilItsLastParticleDies) {
  ParticleSystem& emitter = MakeEmitter();
  emitter.SetLooping(false);
  emitter.SetDuration(1.0f);
  emitter.SetStartLifetime(MinMax::Constant(0.5f));
  emitter.Play();
  // Emission ends at 1.0 s, but a particle born just before lives until about 1.5 s. At 1.2 s the
  // emitter is therefore playing without emitting, and at 1.6 s it has finished.
  Advance(1.2f);
  EXPECT_FALSE(emitter.IsEmitting());
  EXPECT_TRUE(emitter.IsPlaying());
  EXPECT_GT(emitter.ParticleCount(), 0u);
  Advance(0.4f);
  EXPECT_EQ(emitter.ParticleCount(), 0u);
  EXPECT_FALSE(emitter.IsPlaying());
}

TEST_F(ParticleSystemTest, ParticlesFallUnderGravityAndFreezeWithTime) {
  ParticleSystem& emitter = MakeEmitter();
  // Zero start speed and a shape of zero size put the particle at the emitter's origin at rest,
  // which leaves gravity as the cause of its movement.
  emitter.SetStartSpeed(MinMax::Constant(0.0f));
  emitter.SetGravityModifier(1.0f);
  emitter.SetShape({engine::ParticleShape::kSphere, 0.0f, 0.0f, engine::Vector3::One()});
  emitter.SetEmissionRate(0.0f);
  emitter.SetBursts({{0.0f, 1}});
  emitter.transform().SetPosition({0.0f, 10.0f, 0.0f});
  emitter.Play();
  Tick();
  ASSERT_EQ(emitter.ParticleCount(), 1u);
  Advance(1.0f);
  // Half of g t² for one second, within the error of stepping at 60 Hz.
  EXPECT_NEAR(emitter.Particles()[0].position.y, 10.0f - 0.5f * ParticleSystem::kGravity, 0.1f);
  const engine::Vector3 frozen = emitter.Particles()[0].position;
  engine::Time::SetTimeScale(0.0f);
  // Frames still run here, but at time scale zero no simulated time passes, so the position must
  // match exactly.
  Advance(1.0f);
  EXPECT_EQ(emitter.Particles()[0].position, frozen);
}

TEST_F(ParticleSystemTest, ConeEmitsWithinItsAngleAlongTheEmitterFacing) {
  ParticleSystem& emitter = MakeEmitter();
  emitter.SetShape({engine::ParticleShape::kCone, 20.0f, 0.5f, engine::Vector3::One()});
  emitter.SetEmissionRate(0.0f);
  emitter.SetBursts({{0.0f, 200}});
  emitter.SetStartColor({1.0f, 0.5f, 0.0f, 1.0f});
  emitter.SetColorOverLifetime(engine::Color::White(), {1.0f, 1.0f, 1.0f, 0.0f});
  // Facing up: the cone's axis is the emitter's +Z.
  emitter.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
  emitter.Play();
  Tick();
  ASSERT_EQ(emitter.ParticleCount(), 200u);
  for (const engine::Particle& p : emitter.Particles()) {
    EXPECT_LE(engine::Vector3::Angle(p.velocity, engine::Vector3::Up()), 20.01f);
    // Drops the height, leaving the distance from the cone's vertical axis; the small allowance is
    // for rounding.
    const engine::Vector3 across{p.position.x, 0.0f, p.position.z};
    EXPECT_LE(across.Magnitude(), 0.5f + 1e-4f);
    // The lifetime colour multiplies the start colour: green is 0.5 * 1. Alpha falls from 1 to 0
    // over the lifetime, which gives the 0.5 checked at the halfway point below.
    EXPECT_FLOAT_EQ(p.color.g, 0.5f);
  }
  Advance(2.5f);
  EXPECT_NEAR(emitter.Particles()[0].color.a, 0.5f, 0.02f) << "halfway through a 5 s life";
}

// A prop that stops its emitter and the children when it wakes, whatever the component order.
class Quieter : public engine::Behaviour {
 public:
  void Awake() override {
    GetComponent<ParticleSystem>()->Stop(true, ParticleStopBehavior::kStopEmittingAndClear);
  }
};

TEST_F(ParticleSystemTest, PlayOnAwakeYieldsToAStopInTheSameFrame) {
  engine::GameObject& prop = Create("Prop");
  // Components added to an inactive object don't wake yet. Activating it once the emitter, the
  // stopper and the child are in place makes them wake together, as in a loaded scene.
  prop.SetActive(false);
  ParticleSystem& own = prop.AddComponent<ParticleSystem>();
  prop.AddComponent<Quieter>();
  engine::GameObject& childObject = ActiveScene().CreateGameObject("Spray", &prop.transform());
  ParticleSystem& child = childObject.AddComponent<ParticleSystem>();
  // A control with nothing to stop it: if it did not play, the two negative checks below would
  // prove nothing.
  ParticleSystem& free = Create("Free").AddComponent<ParticleSystem>();
  prop.SetActive(true);
  Tick();
  EXPECT_TRUE(free.IsPlaying());
  EXPECT_FALSE(own.IsPlaying());
  EXPECT_FALSE(child.IsPlaying()) << "the child woke after the stop and still yields to it";
}

}  // namespace

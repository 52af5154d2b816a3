/*
 * Runs the Animator and the simpler Animation component through simulated frames and reads back
 * state names, positions, received events and logged messages. Most tests build a controller out
 * of clips and states, attach it to an object, set parameters or triggers, and then advance the
 * frames that apply them. Pose callbacks write a parameter or the clip's time into the local
 * position, so the position tells what was sampled. Setters and playback commands take effect
 * between frames, while poses, triggers and root motion need a frame to run.
 */
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/animation.h"
#include "engine/media/animator.h"
#include "media_test_support.h"

namespace {

using engine::AnimationClip;
using engine::AnimationSample;
using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorState;
using engine::Vector3;

// Counts the named operations the animation calls on its object.
class EventListener : public engine::Behaviour {
 public:
  // The name is copied into a string because the view may not outlive the call. Returning true
  // reports each message as handled.
  bool ReceiveMessage(std::string_view name) override {
    calls.emplace_back(name);
    return true;
  }
  // In order of arrival and with repeats kept, so a test can tell a double event from a single
  // one.
  std::vector<std::string> calls;
};

// Pose, events and root velocity stay at their defaults; a test that needs them fills them in
// before the clip is handed to a state.
AnimationClip MakeClip(std::string name, float length, bool loop) {
  AnimationClip clip;
  clip.name = std::move(name);
  clip.length = length;
  clip.loop = loop;
  return clip;
}

// The camera's controller as a scene would build it: a locomotion bob whose height follows the
// "Move" blend, a jump on the "Jump" trigger and a landing state "Fell" played by name.
std::shared_ptr<AnimatorController> CameraController() {
  // Parameters and states go in before the transition that names them, since a transition to a
  // state the controller does not know is refused with an error. Locomotion is added first and is
  // the state a new animator starts in.
  auto controller = std::make_shared<AnimatorController>("Camera");
  controller->AddFloat("Move").AddTrigger("Jump");
  AnimationClip locomotion = MakeClip("Locomotion", 1.0f, true);
  // The height is read through the sample's own animator and captures nothing, so the controller
  // can be shared without mixing up parameters.
  locomotion.pose = [](const AnimationSample& s) {
    s.target.transform().SetLocalPosition({0.0f, s.animator->GetFloat("Move"), 0.0f});
  };
  AnimationClip jump = MakeClip("Jump", 0.5f, false);
  // Depth follows the share of the clip played: 0.3 s into the 0.5 s jump, y is about -0.6.
  jump.pose = [](const AnimationSample& s) {
    s.target.transform().SetLocalPosition({0.0f, -s.normalizedTime, 0.0f});
  };
  controller->AddState({"Locomotion", locomotion, {}, 1.0f})
      .AddState({"Jump", jump, "Locomotion", 1.0f})
      .AddState({"Fell", MakeClip("Fell", 0.4f, false), "Locomotion", 1.0f})
      .AddTransition("", "Jump", "Jump");
  return controller;
}

class AnimatorTest : public media_testing::MediaTest {
 protected:
  // The component belongs to the new object, so the returned reference is good only as long as
  // that object lives. SetController enters the start state at once, with no frame needed.
  Animator& MakeAnimator(std::shared_ptr<const AnimatorController> controller) {
    Animator& animator = Create("Animated").AddComponent<Animator>();
    animator.SetController(std::move(controller));
    return animator;
  }
};

TEST_F(AnimatorTest, FloatParameterDrivesThePose) {
  Animator& animator = MakeAnimator(CameraController());
  EXPECT_EQ(animator.CurrentStateName(), "Locomotion");
  // Setting the parameter does not move anything by itself; the pose callback picks it up in the
  // next frame.
  animator.SetFloat("Move", 0.5f);
  Tick();
  EXPECT_FLOAT_EQ(animator.transform().LocalPosition().y, 0.5f);
  EXPECT_FLOAT_EQ(animator.GetFloat("Move"), 0.5f);
}

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransitionAndTheStateReturns) {
  Animator& animator = MakeAnimator(CameraController());
  animator.SetTrigger("Jump");
  EXPECT_TRUE(animator.IsTriggerSet("Jump"));
  Tick();
  EXPECT_EQ(animator.CurrentStateName(), "Jump");
  EXPECT_FALSE(animator.IsTriggerSet("Jump"));
  Advance(0.3f);
  EXPECT_EQ(animator.CurrentStateName(), "Jump");
  EXPECT_LT(animator.transform().LocalPosition().y, -0.5f);
  Advance(0.3f);
  EXPECT_EQ(animator.CurrentStateName(), "Locomotion");
}

// Play switches without waiting for a frame and starts the state at time 0. An unknown name logs a
// warning and leaves the current state alone.
TEST_F(AnimatorTest, PlayEntersAStateAtOnceAndAnUnknownOneIsRefused) {
  Animator& animator = MakeAnimator(CameraController());
  animator.Play("Fell");
  EXPECT_TRUE(animator.IsInState("Fell"));
  EXPECT_FLOAT_EQ(animator.StateTime(), 0.0f);
  animator.Play("Dance");
  EXPECT_TRUE(animator.IsInState("Fell"));
  EXPECT_TRUE(Logged(engine::LogType::kWarning,
                     "Animator on \"Animated\": state \"Dance\" could not be found"));
}

TEST_F(AnimatorTest, UnknownParameterWarnsOnceAndChangesNothing) {
  Animator& animator = MakeAnimator(CameraController());
  animator.SetFloat("Speed", 1.0f);
  animator.SetFloat("Speed", 2.0f);
  animator.SetBool("Move", true);  // a float, not a bool
  // Three bad calls give two warnings: the repeated \"Speed\" is reported once, and the wrong type
  // used for \"Move\" gets its own.
  EXPECT_EQ(log.Count(engine::LogType::kWarning), 2u);
  EXPECT_TRUE(
      Logged(engine::LogType::kWarning, "Animator on \"Animated\": no float parameter \"Speed\""));
  EXPECT_FLOAT_EQ(animator.GetFloat("Move"), 0.0f);
}

// The name becomes the suffix of the gtest case, so it must be unique and free of spaces and
// punctuation. The distance is counted along world +X.
struct RootMotionCase {
  const char* name;
  bool enabled;
  bool applyRootMotion;
  float expectedDistance;
};

class RootMotionTest : public AnimatorTest, public ::testing::WithParamInterface<RootMotionCase> {};

// Root velocity is given in the object's own space, so a forward speed of 1.5 comes out along +X
// after the 90 degree turn. Two seconds give 3.0 units, across the wrap of a 1 s loop that must
// neither drop nor take back movement. Starting away from the origin shows that the motion is
// added to the position and does not replace it.
TEST_P(RootMotionTest, WalkCarriesTheObjectAlongItsFacingOnlyWhileEnabled) {
  const RootMotionCase c = GetParam();
  auto controller = std::make_shared<AnimatorController>("Walker");
  AnimationClip walk = MakeClip("Walk", 1.0f, true);
  walk.rootVelocity = {0.0f, 0.0f, 1.5f};
  controller->AddState({"Walk", walk, {}, 1.0f});
  Animator& animator = MakeAnimator(controller);
  animator.SetApplyRootMotion(c.applyRootMotion);
  animator.SetEnabled(c.enabled);
  // Facing +X.
  animator.transform().SetPositionAndRotation({1.0f, 0.0f, 2.0f},
                                              engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
  Advance(2.0f);
  const Vector3 moved = animator.transform().Position() - Vector3{1.0f, 0.0f, 2.0f};
  EXPECT_NEAR(moved.x, c.expectedDistance, 1e-3f);
  EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
  EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RootMotionTest,
                         ::testing::Values(RootMotionCase{"Enabled", true, true, 3.0f},
                                           RootMotionCase{"Disabled", false, true, 0.0f},
                                           RootMotionCase{"NoRootMotion", true, false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the 0.5 s the clip lasts may move the object: 2.0 * 0.5 = 1.0, though 2 s go by.
TEST_F(AnimatorTest, RootMotionStopsAtTheEndOfANonLoopingClip) {
  auto controller = std::make_shared<AnimatorController>("Lunge");
  AnimationClip lunge = MakeClip("Lunge", 0.5f, false);
  lunge.rootVelocity = {0.0f, 0.0f, 2.0f};
  controller->AddState({"Lunge", lunge, {}, 1.0f});
  Animator& animator = MakeAnimator(controller);
  animator.SetApplyRootMotion(true);
  Advance(2.0f);
  EXPECT_NEAR(animator.transform().Position().z, 1.0f, 1e-3f);
}

TEST_F(AnimatorTest, EventsFireOncePerPass) {
  auto controller = std::make_shared<AnimatorController>("Head");
  AnimationClip dip = MakeClip("Dip", 1.0f, true);
  dip.events = {{0.0f, "DisableNpcPee"}, {0.5f, "EnableNpcPee"}};
  controller->AddState({"Dip", dip, {}, 1.0f});
  Animator& animator = MakeAnimator(controller);
  // Added after the controller is set yet still expected to hear the event at time 0, so that
  // event must come from the first frame and not from SetController.
  auto& listener = animator.gameObject().AddComponent<EventListener>();
  // The marks passed are 0, 0.5, 1.0, 1.5 and 2.0 s, which makes five calls. The event at time 0
  // fires at the start and again on each wrap, and stopping at 2.25 s keeps the count clear of
  // frame rounding.
  Advance(2.25f);
  EXPECT_EQ(listener.calls,
            (std::vector<std::string>{"DisableNpcPee", "EnableNpcPee", "DisableNpcPee",
                                      "EnableNpcPee", "DisableNpcPee"}));
}

// A time scale of 0 freezes scaled time, so the normal animator stays at 0 while the unscaled one
// gains the full 0.5 s.
TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsPaused) {
  for (const auto mode : {Animator::UpdateMode::kNormal, Animator::UpdateMode::kUnscaledTime}) {
    engine::Time::SetTimeScale(0.0f);
    Animator& animator = MakeAnimator(CameraController());
    animator.SetUpdateMode(mode);
    Advance(0.5f);
    EXPECT_NEAR(animator.StateTime(), mode == Animator::UpdateMode::kNormal ? 0.0f : 0.5f, 1e-3f);
  }
}

TEST_F(AnimatorTest, ControllerRefusesTransitionsToUnknownStates) {
  AnimatorController controller("Bad");
  controller.AddTrigger("Go").AddState({"Idle", MakeClip("Idle", 1.0f, true), {}, 1.0f});
  controller.AddTransition("Idle", "Go", "Nowhere");
  EXPECT_EQ(log.Count(engine::LogType::kError), 1u);
}

class LegacyAnimationTest : public media_testing::MediaTest {
 protected:
  // The height equals the clip time in seconds, so a position check reads the playback time
  // directly.
  static std::shared_ptr<AnimationClip> Rise(float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>(MakeClip("Rise", length, loop));
    clip->pose = [](const AnimationSample& s) {
      s.target.transform().SetLocalPosition({0.0f, s.time, 0.0f});
    };
    return clip;
  }
};

// The two advances reach 1.1 s, past the 1 s clip, and the last pose must be the one at exactly
// 1.0. The second half stops a looping clip at 0.25 s and lets more time pass to show that the
// pose is held and not reset.
TEST_F(LegacyAnimationTest, DefaultClipPlaysToItsEndAndStopHoldsThePose) {
  auto& animation = Create("Toilet").AddComponent<engine::Animation>();
  animation.SetPlayAutomatically(false);
  animation.SetClip(Rise(1.0f, false));
  ASSERT_TRUE(animation.Play());
  Advance(0.5f);
  EXPECT_TRUE(animation.IsPlaying("Rise"));
  EXPECT_NEAR(animation.transform().LocalPosition().y, 0.5f, 1e-3f);
  Advance(0.6f);
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_FLOAT_EQ(animation.transform().LocalPosition().y, 1.0f);

  animation.SetClip(Rise(1.0f, true));
  animation.Play();
  Advance(0.25f);
  animation.Stop();
  Advance(0.5f);
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_NEAR(animation.transform().LocalPosition().y, 0.25f, 1e-3f);
}

TEST_F(LegacyAnimationTest, PlaysAutomaticallyAndRefusesUnknownClips) {
  auto& animation = Create("Toilet").AddComponent<engine::Animation>();
  animation.SetClip(Rise(1.0f, true));
  EXPECT_FALSE(animation.IsPlaying());
  // Assigning a clip does not start it. Switching the object off and on and then running a frame
  // does, and a failed request for an unknown clip must not disturb what plays.
  animation.gameObject().SetActive(false);
  animation.gameObject().SetActive(true);
  Tick();
  EXPECT_TRUE(animation.IsPlaying("Rise"));
  EXPECT_FALSE(animation.Play("Spin"));
  EXPECT_TRUE(animation.IsPlaying("Rise"));
  EXPECT_TRUE(Logged(engine::LogType::kWarning,
                     "The animation \"Spin\" on \"Toilet\" could not be played because it could "
                     "not be found"));
}

// A member named Start in a component would hide the lifecycle's Start(): a script calling it
// on the component, or overriding it in a subclass, would reach the wrong function.
template <class T>
concept HasLifecycleStart = requires(T& component) {
  // Satisfied only if a call without arguments compiles from outside the class. A data member or
  // an overload with required parameters under this name would hide the inherited function and
  // make the concept false.
  component.Start();
};

TEST(LegacyAnimation, KeepsTheLifecycleStartVisible) {
  EXPECT_TRUE(HasLifecycleStart<engine::Animation>);
  EXPECT_TRUE(HasLifecycleStart<engine::Animator>);
}

}  // namespace

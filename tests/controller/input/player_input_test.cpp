// The input handlers, the lockable proxy and the tuner.
#include <algorithm>

#include "controller/input/player_input/old_player_input_handler.h"
#include "controller/input/player_input/proxy_player_input_handler.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/ui/pointer_event_data.h"
#include "tests/controller/support/controller_test.h"

namespace controller_test {
namespace {

using engine::KeyCode;
using engine::Vector2;

// A handler whose values a test sets directly.
class FakeHandler : public PlayerInputHandler {};

// Stands the proxy alone on a bare sensitivity record, with no room or player. The counters are
// subscribed to the proxy and not to a handler, so they count only what the proxy lets through.
// data is declared before proxy because members are built in that order and the proxy is
// constructed from it.
class ProxyTest : public testing_support::EngineTest {
 protected:
  ProxyTest() {
    proxy.OnJumpAction().Subscribe([this] { ++jumps; });
    proxy.OnSitAction().Subscribe([this] { ++sits; });
  }
  // Each value is non-zero, so a zero read later through the proxy comes from the proxy and not
  // from an idle handler. Each call makes a new handler, which lets a test switch between two.
  FakeHandler& MakeHandler() {
    FakeHandler& handler = Create("Handler").AddComponent<FakeHandler>();
    handler.SetMoveInput({0.5f, 1.0f});
    handler.SetLookInput({2.0f, -1.0f});
    handler.SetSprintInput(true);
    handler.SetLeanDirection(1.0f);
    return handler;
  }
  SensitiveData data;
  ProxyPlayerInputHandler proxy{data};
  int jumps = 0;
  int sits = 0;
};

TEST_F(ProxyTest, ForwardsTheCurrentHandlersValuesWithTheSharedSensitivity) {
  FakeHandler& handler = MakeHandler();
  proxy.SetPlayerInputHandler(&handler);
  Tick();  // a frame time for the look amounts
  EXPECT_EQ(proxy.MoveDirection(), (Vector2{0.5f, 1.0f}));
  EXPECT_TRUE(proxy.IsSprint());
  EXPECT_EQ(proxy.LeanDirection(), 1.0f);
  // Look is the handler's value times the sensitivity times the frame time: 2 x 6 x kFrame, where
  // 6 is the record's default.
  EXPECT_FLOAT_EQ(proxy.CalculatedHorizontalLookDirection(), 2.0f * 6.0f * kFrame);
  EXPECT_FLOAT_EQ(proxy.CalculatedVerticalLookDirection(), -1.0f * 6.0f * kFrame);
  // No Tick follows: the event passes from handler to proxy to counter within the call.
  handler.SetJumpInput();
  handler.SetSitInput();
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ(sits, 1);
}

TEST_F(ProxyTest, LockedItReadsAsNoInputAndPassesNoEventsAndUnlockedOnePressIsOneEvent) {
  FakeHandler& handler = MakeHandler();
  proxy.SetPlayerInputHandler(&handler);
  Tick();
  proxy.SetLockInput(true);
  proxy.SetLockInput(true);  // twice: still one attachment after unlocking
  EXPECT_EQ(proxy.MoveDirection(), Vector2::Zero());
  EXPECT_FALSE(proxy.IsSprint());
  EXPECT_EQ(proxy.LeanDirection(), 0.0f);
  EXPECT_EQ(proxy.CalculatedHorizontalLookDirection(), 0.0f);
  EXPECT_EQ(proxy.CalculatedVerticalLookDirection(), 0.0f);
  // The handler still raises its events while the proxy is locked; the counters stay at zero
  // because the proxy is no longer attached to it.
  handler.SetJumpInput();
  handler.SetSitInput();
  EXPECT_EQ(jumps, 0);
  EXPECT_EQ(sits, 0);
  proxy.SetLockInput(false);
  // A second unlock must not attach again. Two attachments would turn the single press below into
  // two jumps.
  proxy.SetLockInput(false);
  handler.SetJumpInput();
  handler.SetSitInput();
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ(sits, 1);
}

// The two handlers differ in their move value, so the last check tells which one is being read,
// apart from which one's events arrive.
TEST_F(ProxyTest, SwitchingHandlersMovesTheAttachmentAndANullHandlerIsIgnored) {
  FakeHandler& first = MakeHandler();
  FakeHandler& second = MakeHandler();
  second.SetMoveInput({-1.0f, 0.0f});
  proxy.SetPlayerInputHandler(&first);
  // Null is no way to detach: the proxy keeps the handler it had.
  proxy.SetPlayerInputHandler(nullptr);
  EXPECT_EQ(proxy.CurrentHandler(), &first);
  proxy.SetLockInput(true);
  proxy.SetPlayerInputHandler(&second);  // adopted while locked: not attached yet
  second.SetJumpInput();
  EXPECT_EQ(jumps, 0);
  proxy.SetLockInput(false);
  // Unlocking attaches only the handler adopted meanwhile. If the first one were attached again
  // too, this press would be counted.
  first.SetJumpInput();
  EXPECT_EQ(jumps, 0);
  second.SetJumpInput();
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ(proxy.MoveDirection(), (Vector2{-1.0f, 0.0f}));
}

TEST_F(ProxyTest, LeanIsClampedAndSensitivityZeroGivesNoLook) {
  FakeHandler& handler = MakeHandler();
  handler.SetLeanDirection(-3.0f);
  // Changed after the proxy was built, yet it takes effect: the proxy reads the shared record at
  // the time of the call and holds no copy of the sensitivity.
  data.SetSensitivity(0.0f);
  proxy.SetPlayerInputHandler(&handler);
  Tick();
  // -3 is cut to the end of the range, -1, and keeps its sign.
  EXPECT_EQ(proxy.LeanDirection(), -1.0f);
  EXPECT_EQ(proxy.CalculatedHorizontalLookDirection(), 0.0f);
  EXPECT_EQ(proxy.CalculatedVerticalLookDirection(), 0.0f);
}

// The same stick value must turn the view equally far per second at any frame rate. With input 2
// and sensitivity 6, a frame of 1/30 s gives 0.4 and one of 1/120 s gives 0.1, hence the factor 4.
TEST_F(ProxyTest, TouchLookScalesWithTheFrameTime) {
  FakeHandler& handler = MakeHandler();
  proxy.SetPlayerInputHandler(&handler);
  Tick(1, 1 / 30.0f);
  const float slow = proxy.CalculatedHorizontalLookDirection();
  Tick(1, 1 / 120.0f);
  const float fast = proxy.CalculatedHorizontalLookDirection();
  EXPECT_FLOAT_EQ(slow, 4.0f * fast);
}

// The keyboard handler read through the room's proxy, keys fed through the input feed.
class KeyboardTest : public ControllerTest {
 protected:
  // The proxy is fetched after Load because it belongs to the tuner in the loaded room. The
  // pointer is borrowed, and the counters hang on the proxy as in ProxyTest, so they show what a
  // player would receive.
  void SetUp() override {
    Load();
    proxy = room.tuner->Proxy();
    proxy->OnJumpAction().Subscribe([this] { ++jumps; });
    proxy->OnSitAction().Subscribe([this] { ++sits; });
  }
  ProxyPlayerInputHandler* proxy = nullptr;
  int jumps = 0;
  int sits = 0;
};

// Which of the two keys are held, and the lean expected from them.
struct LeanCase {
  bool q;
  bool e;
  float lean;
};

class LeanTest : public KeyboardTest, public testing::WithParamInterface<LeanCase> {};

// The keys are not summed: with both held Q wins and the lean is -1, not 0.
TEST_P(LeanTest, QLeansLeftEOnlyWithoutQ) {
  if (GetParam().q) Hold(KeyCode::kQ);
  if (GetParam().e) Hold(KeyCode::kE);
  Tick();
  EXPECT_EQ(proxy->LeanDirection(), GetParam().lean);
}

INSTANTIATE_TEST_SUITE_P(Keys, LeanTest,
                         testing::Values(LeanCase{false, false, 0.0f}, LeanCase{true, false, -1.0f},
                                         LeanCase{false, true, 1.0f}, LeanCase{true, true, -1.0f}));

// One key held throughout the first frame, one let go before the second, and whether sprint is on
// in the release frame and in the frame after it.
struct SprintCase {
  const char* name;
  KeyCode held;
  KeyCode released;  // kNone: nothing released
  bool sprintThatFrame;
  bool sprintNextFrame;
};

class ShiftTest : public KeyboardTest, public testing::WithParamInterface<SprintCase> {};

// A release ends the sprint for its own frame even if the other Shift is down. In LeftOfBoth both
// keys are held and sprint is on; letting the left one go gives off in that frame, then on again
// in the next, since the right one is still held.
TEST_P(ShiftTest, EitherShiftSprintsAndAReleaseEndsItInThatFrame) {
  Hold(GetParam().held);
  // Skipped when the key to release is the held one, which is already down.
  if (GetParam().released != GetParam().held) Hold(GetParam().released);
  Tick();
  EXPECT_TRUE(proxy->IsSprint());
  Let(GetParam().released);
  Tick();
  EXPECT_EQ(proxy->IsSprint(), GetParam().sprintThatFrame);
  Tick();
  EXPECT_EQ(proxy->IsSprint(), GetParam().sprintNextFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ShiftTest,
    testing::Values(SprintCase{"Left", KeyCode::kLeftShift, KeyCode::kLeftShift, false, false},
                    SprintCase{"Right", KeyCode::kRightShift, KeyCode::kRightShift, false, false},
                    // The other Shift still held: off in the release frame, on again after it.
                    SprintCase{"LeftOfBoth", KeyCode::kRightShift, KeyCode::kLeftShift, false,
                               true}),
    [](const testing::TestParamInfo<SprintCase>& info) { return info.param.name; });

TEST_F(KeyboardTest, SpaceJumpsLeftControlSitsAndTheAxesMoveAndLook) {
  Tap(KeyCode::kSpace);
  Tap(KeyCode::kLeftControl);
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ(sits, 1);
  Hold(KeyCode::kD);
  Hold(KeyCode::kW);
  // Mouse movement is already the distance covered in the frame, so no frame time enters the
  // expected look, unlike the values in ProxyTest.
  Feed().MoveMouseBy({10, 20});
  Tick();
  // Both axes reach their full 1 together: the diagonal is not normalised here.
  EXPECT_EQ(proxy->MoveDirection(), (Vector2{1.0f, 1.0f}));
  // 0.1 per pixel ("Mouse X", "Mouse Y"), times sensitivity 6, per frame; up is negative.
  EXPECT_FLOAT_EQ(proxy->CalculatedHorizontalLookDirection(), 6.0f);
  EXPECT_FLOAT_EQ(proxy->CalculatedVerticalLookDirection(), -12.0f);
}

// Follows the lock down to the body: with W held and Space tapped the player neither leaves the
// floor nor moves sideways. The tap after unlocking counts once, so the press made under the lock
// was dropped and not kept for later.
TEST_F(KeyboardTest, ALockedProxyLetsNoJumpReachThePlayer) {
  room.tuner->SetIsLockInput(true);
  Hold(KeyCode::kW);
  Tap(KeyCode::kSpace);
  Tick(10);
  EXPECT_EQ(jumps, 0);
  EXPECT_NEAR(Feet().y, 0.0f, 0.01f);
  EXPECT_NEAR(HorizontalDistanceOver(0.5f), 0.0f, 1e-4f);
  room.tuner->SetIsLockInput(false);
  Tap(KeyCode::kSpace);
  EXPECT_EQ(jumps, 1);
}

// Loads nothing itself, because each test must choose its scene options before the room is built.
class TunerTest : public ControllerTest {};

// Starts on touch so that the keyboard handler does not exist yet. Changing the observed input
// type is what drives the tuner: it adds the handler to its own object, hands it to the proxy, and
// switches the touch object and the cursor lock to match.
TEST_F(TunerTest, TheKeyboardHandlerIsMadeOnFirstUseAndReusedAfterwards) {
  ControllerSceneOptions options;
  options.inputType = InputType::Mobile;
  Load(options);
  engine::GameObject& tunerObject = room.tuner->gameObject();
  EXPECT_EQ(tunerObject.GetComponent<OldPlayerInputHandler>(), nullptr);
  room.wiring->currentInputType.SetValue(InputType::KeyboardMouse);
  OldPlayerInputHandler* keyboard = tunerObject.GetComponent<OldPlayerInputHandler>();
  ASSERT_NE(keyboard, nullptr);
  EXPECT_EQ(room.tuner->Proxy()->CurrentHandler(), keyboard);
  EXPECT_FALSE(room.mobileInput->gameObject().ActiveSelf());
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::kLocked);
  room.wiring->currentInputType.SetValue(InputType::Mobile);
  EXPECT_EQ(room.tuner->Proxy()->CurrentHandler(), room.mobileInput);
  EXPECT_TRUE(room.mobileInput->gameObject().ActiveSelf());
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::kNone);
  room.wiring->currentInputType.SetValue(InputType::KeyboardMouse);
  // Going back to the keyboard finds the component made before. A second one on the object would
  // mean two handlers reading the same keys.
  EXPECT_EQ(tunerObject.GetComponents<OldPlayerInputHandler>().size(), 1u);
  EXPECT_EQ(room.tuner->Proxy()->CurrentHandler(), keyboard);
  // Not a member: nothing changes.
  room.wiring->currentInputType.SetValue(static_cast<InputType>(7));
  EXPECT_EQ(room.tuner->Proxy()->CurrentHandler(), keyboard);
}

// With the wiring left out, the tuner has no proxy: Proxy() answers null, while
// CurrentPlayerInputHandler(), which returns a reference, has to throw.
TEST_F(TunerTest, TheTunerDoesNothingBeforeInitializeAndStopsFollowingOnceDestroyed) {
  ControllerSceneOptions options;
  options.wireController = false;
  Load(options);
  EXPECT_EQ(room.tuner->Proxy(), nullptr);
  EXPECT_THROW(room.tuner->CurrentPlayerInputHandler(), std::logic_error);
  ReactiveProperty<InputType> type(InputType::Mobile);
  room.tuner->Initialize(type);
  EXPECT_EQ(room.tuner->Proxy()->CurrentHandler(), room.mobileInput);
  EXPECT_EQ(type.SubscriberCount(), 1u);
  engine::Destroy(room.tuner->gameObject());
  // Gives the destruction a frame to finish before the subscribers are counted.
  Tick();
  EXPECT_EQ(type.SubscriberCount(), 0u);
  type.SetValue(InputType::KeyboardMouse);  // no subscriber left to call
}

// Q and Left Control are keyboard inputs and have no effect while the touch handler is current.
TEST_F(TunerTest, TheTouchHandlerNeverLeansOrSitsAndLosesEveryButtonListenerWhenSwitchedOff) {
  ControllerSceneOptions options;
  options.inputType = InputType::Mobile;
  Load(options);
  int sits = 0;
  room.tuner->Proxy()->OnSitAction().Subscribe([&] { ++sits; });
  Hold(KeyCode::kQ);
  Tap(KeyCode::kLeftControl);
  EXPECT_EQ(room.tuner->Proxy()->LeanDirection(), 0.0f);
  EXPECT_EQ(sits, 0);
  int foreign = 0;
  // A listener the handler did not add. Switching to the keyboard empties the button's whole list,
  // so this one goes too, and other code listening to the button has to add itself again.
  room.jumpButton->OnClick().AddListener([&] { ++foreign; });
  room.wiring->currentInputType.SetValue(InputType::KeyboardMouse);
  EXPECT_EQ(room.jumpButton->OnClick().ListenerCount(), 0u);
}

struct TouchSprintCase {
  float stick;
  bool inRunField;
  bool sprint;
};

class TouchSprintTest : public ControllerTest,
                        public testing::WithParamInterface<TouchSprintCase> {};

// Either condition is enough. The limit includes 0.9 itself, while 0.89 sprints only with a finger
// in the run field, and that finger is enough even with the stick at rest.
TEST_P(TouchSprintTest, TheStickAtNineTenthsOrAFingerInTheRunFieldSprints) {
  ControllerSceneOptions options;
  options.inputType = InputType::Mobile;
  Load(options);
  room.joystick->InputV = {GetParam().stick, 0.0f};
  if (GetParam().inRunField) {
    engine::PointerEventData inside;
    inside.position = {200, 520};
    room.runField->OnPointerDown(inside);
  }
  Tick();
  EXPECT_EQ(room.tuner->Proxy()->IsSprint(), GetParam().sprint);
}

INSTANTIATE_TEST_SUITE_P(Sticks, TouchSprintTest,
                         testing::Values(TouchSprintCase{0.9f, false, true},
                                         TouchSprintCase{1.0f, false, true},
                                         TouchSprintCase{0.89f, false, false},
                                         TouchSprintCase{0.89f, true, true},
                                         TouchSprintCase{0.0f, true, true}));

TEST_F(TunerTest, SetJoystickWithRunFieldMovesTheStickSubscription) {
  ControllerSceneOptions options;
  options.inputType = InputType::Mobile;
  Load(options);
  engine::GameObject& other = ActiveScene().CreateGameObject("OtherStick");
  auto& stick = other.AddComponent<Joystick>();
  room.mobileInput->SetJoystickWithRunField(stick, *room.runField);
  // The old stick is dragged first, while the move value is still zero, so a subscription left on
  // it would show at once.
  room.joystick->OnJoystickDragged.Invoke({0.0f, 1.0f});
  EXPECT_EQ(room.tuner->Proxy()->MoveDirection(), Vector2::Zero());
  stick.OnJoystickDragged.Invoke({0.0f, 0.5f});
  EXPECT_EQ(room.tuner->Proxy()->MoveDirection(), (Vector2{0.0f, 0.5f}));
}

}  // namespace
}  // namespace controller_test

namespace controller_test {
namespace {

// Load has already initialised both the tuner and the player. The second round must keep the same
// proxy, since others hold its address, and must not attach again, or one press would count as two
// jumps.
TEST_F(TunerTest, InitialisingTwiceKeepsOneProxyAndOneJumpPerPress) {
  Load();
  IPlayerInput* proxy = &room.tuner->CurrentPlayerInputHandler();
  ReactiveProperty<InputType> other(InputType::KeyboardMouse);
  room.tuner->Initialize(other);
  room.player->Initialize(*room.tuner);
  EXPECT_EQ(&room.tuner->CurrentPlayerInputHandler(), proxy);
  int jumps = 0;
  room.tuner->Proxy()->OnJumpAction().Subscribe([&] { ++jumps; });
  Tick(5);
  Tap(engine::KeyCode::kSpace);
  EXPECT_EQ(jumps, 1);
  Tick(5);
  // The counter only proves that the event passed the proxy; the height proves that the player
  // still listens to it.
  EXPECT_GT(Feet().y, 0.2f);
  // The first observable no longer drives the tuner.
  room.wiring->currentInputType.SetValue(InputType::Mobile);
  EXPECT_NE(room.tuner->Proxy()->CurrentHandler(), room.mobileInput);
  // The tuner goes (and unsubscribes) before the observable it follows.
  engine::Destroy(room.tuner->gameObject());
  Tick();
}

}  // namespace
}  // namespace controller_test

/*
 * Drives InputSystem through its feed calls and checks what Input's queries return: key and button
 * edges, key and mouse axes, touches and polled devices. Calls made before a Tick are gathered
 * into that frame, so the tests feed, tick and then read. Key edges run from a table of scripts,
 * and one test asks the queries without adding an input system.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/platform.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

class InputTest : public testing_support::EngineTest {
 protected:
  InputTest() { runtime.AddSystem(input); }
  engine::InputSystem input;
};

// One frame of a key script: what is fed before the frame, what the frame then reads.
struct KeyFrame {
  std::vector<bool> feed;  // true: press, false: release, in order
  // The state left after the whole feed of the frame, while down and up tell whether such an edge
  // occurred in it. All of them can be true in one frame.
  bool held;
  bool down;
  bool up;
};

// The frames of one script run on the same fixture, so what is held carries over from one to the
// next.
struct KeyScript {
  // Used unchanged as the test's name, so it may not contain spaces or punctuation.
  const char* name;
  std::vector<KeyFrame> frames;
};

// WithParamInterface adds the parameter to a fixture that is already a test class; TestWithParam
// would bring in a second ::testing::Test base.
class KeyEdgeTest : public InputTest, public ::testing::WithParamInterface<KeyScript> {};

TEST_P(KeyEdgeTest, HeldAndEdgesFollowTheFeed) {
  int frame = 0;
  for (const KeyFrame& step : GetParam().frames) {
    for (bool press : step.feed) {
      if (press) {
        input.PressKey(KeyCode::kSpace);
      } else {
        input.ReleaseKey(KeyCode::kSpace);
      }
    }
    Tick();
    // The same checks run for each step, so a failure needs the frame number to tell which step it
    // came from.
    SCOPED_TRACE("frame " + std::to_string(frame++));
    EXPECT_EQ(Input::GetKey(KeyCode::kSpace), step.held);
    EXPECT_EQ(Input::GetKeyDown(KeyCode::kSpace), step.down);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::kSpace), step.up);
    // Another key never picks up the edges.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::kTab));
  }
}

// A tap within one frame ends up not held but reports both edges, so a quick press is not lost.
// Release and press of a held key in one frame ends up held, again with both edges. A press of a
// key already down gives no second down edge.
INSTANTIATE_TEST_SUITE_P(
    Scripts, KeyEdgeTest,
    ::testing::Values(KeyScript{"PressHoldRelease",
                                {{{true}, true, true, false},
                                 {{}, true, false, false},
                                 {{false}, false, false, true},
                                 {{}, false, false, false}}},
                      KeyScript{"TapBetweenTwoFrames",
                                {{{true, false}, false, true, true}, {{}, false, false, false}}},
                      KeyScript{"RepeatedPressIsOneEdge",
                                {{{true}, true, true, false}, {{true}, true, false, false}}},
                      KeyScript{"ReleaseThenPressInOneFrame",
                                {{{true}, true, true, false}, {{false, true}, true, true, true}}},
                      KeyScript{"ReleaseOfAnUnheldKeyIsNothing", {{{false}, false, false, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RawAxisCase {
  std::vector<KeyCode> held;
  float horizontal;
  float vertical;
};

// Keys count by direction, not by number: A with the left arrow is still -1 and not -2, while A
// with D cancels to 0. The axes are independent, so the up arrow with D gives 1 on both.
TEST_F(InputTest, RawKeyAxesReadMinusOneZeroOrOne) {
  const std::vector<RawAxisCase> cases{
      {{}, 0, 0},
      {{KeyCode::kA}, -1, 0},
      {{KeyCode::kD}, 1, 0},
      {{KeyCode::kLeftArrow}, -1, 0},
      {{KeyCode::kRightArrow}, 1, 0},
      {{KeyCode::kA, KeyCode::kD}, 0, 0},
      {{KeyCode::kA, KeyCode::kLeftArrow}, -1, 0},
      {{KeyCode::kW}, 0, 1},
      {{KeyCode::kS}, 0, -1},
      {{KeyCode::kUpArrow, KeyCode::kD}, 1, 1},
      {{KeyCode::kDownArrow, KeyCode::kW}, 0, 0},
  };
  for (const auto& c : cases) {
    for (KeyCode key : c.held) input.PressKey(key);
    Tick();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
    // Lets go of this row's keys and runs a frame, so that the next row starts with nothing held.
    for (KeyCode key : c.held) input.ReleaseKey(key);
    Tick();
  }
}

TEST_F(InputTest, SmoothedAxisRampsAtThreeUnitsPerSecondAndSnapsOnReversal) {
  constexpr float dt = 0.1f;
  input.PressKey(KeyCode::kD);
  // A frame of 0.1 seconds at 3 units per second moves the axis by 0.3. The fourth step would
  // reach 1.2 and is stopped at 1.0.
  const std::vector<float> rising{0.3f, 0.6f, 0.9f, 1.0f, 1.0f};
  for (float expected : rising) {
    Tick(1, dt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), expected, 1e-5f);
  }
  // Reversal: straight to 0, then on towards -1 within the same frame.
  input.ReleaseKey(KeyCode::kD);
  input.PressKey(KeyCode::kLeftArrow);
  Tick(1, dt);
  // Without the snap to 0 the axis would only have come down from 1.0 to 0.7.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
  // Letting go moves back towards 0 at the same speed, without snapping.
  input.ReleaseKey(KeyCode::kLeftArrow);
  Tick(1, dt);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5f);
  input.PressKey(KeyCode::kS);
  // Five frames are worth 1.5 units of travel, enough to rest at the limit of -1. One frame after
  // the release it reads -1 + 0.3 = -0.7.
  Tick(5, dt);
  input.ReleaseKey(KeyCode::kS);
  Tick(1, dt);
  EXPECT_NEAR(Input::GetAxis("Vertical"), -0.7f, 1e-5f);
}

// With a time scale of 0 an axis that ran on scaled time would stay at 0. Reading 0.3 shows that
// the plain 0.1 second frame is used.
TEST_F(InputTest, SmoothingFollowsRealTimeNotTheTimeScale) {
  engine::Time::SetTimeScale(0.0f);
  input.PressKey(KeyCode::kW);
  Tick(1, 0.1f);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-5f);
}

// Names must match exactly, capitals included, so "horizontal" fails just as the misspelt one
// does. Each of the two reads logs its own error and gives 0 even though D is held.
TEST_F(InputTest, UnknownAxisIsAnErrorAndReadsZero) {
  input.PressKey(KeyCode::kD);
  Tick();
  EXPECT_EQ(Input::GetAxis("Horizontall"), 0.0f);
  EXPECT_EQ(Input::GetAxisRaw("horizontal"), 0.0f);
  EXPECT_EQ(log.Count(engine::LogType::kError), 2u);
  EXPECT_TRUE(Logged(engine::LogType::kError, "Input axis \"Horizontall\" is not set up."));
}

// Uses no fixture and adds no InputSystem, so the queries have to answer as if nothing were
// touched. A wrong axis name is still reported, so the mistake is not hidden by the absent system.
TEST(InputWithoutSystem, KnownAxesReadZeroAndUnknownOnesAreStillErrors) {
  // The console setting is global: it is off while the expected error is logged and must be turned
  // on again at the end. LogCapture does the counting meanwhile.
  engine::Debug::SetConsoleEnabled(false);
  engine::LogCapture log;
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
  EXPECT_FALSE(Input::GetKey(KeyCode::kSpace));
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_EQ(log.Count(engine::LogType::kError), 0u);
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
  EXPECT_EQ(log.Count(engine::LogType::kError), 1u);
  engine::Debug::SetConsoleEnabled(true);
}

TEST_F(InputTest, MouseAxesAreThisFramesMotionTimesATenth) {
  // Needs a frame of its own, to set the point from which the next motion is measured.
  input.MoveMouse({100, 100});
  Tick();
  input.MoveMouse({130, 80});
  input.MoveMouse({140, 90});
  Tick();
  // The position is the last one fed, the delta the whole way of the frame: from (100, 100) by way
  // of (130, 80) to (140, 90) is (40, -10).
  EXPECT_EQ(Input::MousePosition(), (Vector2{140, 90}));
  EXPECT_EQ(Input::MouseDelta(), (Vector2{40, -10}));
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 4.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1.0f, 1e-5f);
  // Mouse axes are not smoothed, so both reads agree.
  EXPECT_EQ(Input::GetAxisRaw("Mouse X"), Input::GetAxis("Mouse X"));
  Tick();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  // A locked cursor reports motion while the pointer stays put.
  input.MoveMouseBy({-5, 12});
  Tick();
  EXPECT_NEAR(Input::GetAxis("Mouse X"), -0.5f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), 1.2f, 1e-5f);
  EXPECT_EQ(Input::MousePosition(), (Vector2{140, 90}));
}

// The pointer's first reported position (where it is when the window opens) is no motion: a
// mouse-look camera must not swing on the first frame.
TEST_F(InputTest, TheFirstPointerPositionIsNoMotion) {
  input.MoveMouse({640, 360});
  Tick();
  EXPECT_EQ(Input::MousePosition(), (Vector2{640, 360}));
  EXPECT_EQ(Input::MouseDelta(), Vector2::Zero());
  input.MoveMouse({650, 350});
  Tick();
  EXPECT_EQ(Input::MouseDelta(), (Vector2{10, -10}));
}

TEST_F(InputTest, MouseButtonsHaveEdgesLikeKeys) {
  input.PressMouseButton(engine::MouseButton::kLeft);
  Tick();
  EXPECT_TRUE(Input::GetMouseButtonDown(engine::MouseButton::kLeft));
  EXPECT_TRUE(Input::GetMouseButton(engine::MouseButton::kLeft));
  EXPECT_FALSE(Input::GetMouseButton(engine::MouseButton::kRight));
  input.ReleaseMouseButton(engine::MouseButton::kLeft);
  Tick();
  EXPECT_TRUE(Input::GetMouseButtonUp(engine::MouseButton::kLeft));
  EXPECT_FALSE(Input::GetMouseButton(engine::MouseButton::kLeft));
}

TEST_F(InputTest, TwoFingersAreTrackedApart) {
  input.TouchDown(3, {10, 10});
  input.TouchDown(7, {500, 300});
  Tick();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kBegan);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 7);

  // Finger 7 is fed nothing here and must go from kBegan to kStationary by itself, with a zero
  // delta.
  input.Drag(3, {15, 30});
  Tick();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kMoved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 20}));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::kStationary);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2::Zero());
  EXPECT_EQ(Input::GetTouch(1).position, (Vector2{500, 300}));

  // A lifted finger stays in the list for this one frame, as kEnded. After the next Tick it is
  // gone and finger 7 moves from index 1 to 0, so a finger has to be followed by its fingerId and
  // not by its index.
  input.TouchUp(3, {15, 30});
  input.Drag(7, {490, 300});
  Tick();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kEnded);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::kMoved);
  Tick();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kStationary);
  // The mouse is not driven by fingers.
  EXPECT_EQ(Input::MousePosition(), Vector2::Zero());
}

// A touch shows one phase per frame, so the end is held back when both events fall into one. The
// first frame gives kBegan, already at the last position (52, 60), the second kEnded, and the
// third no touch.
TEST_F(InputTest, AFingerTappedBetweenTwoFramesIsSeenDownThenUp) {
  input.TouchDown(0, {50, 60});
  input.TouchUp(0, {52, 60});
  Tick();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kBegan);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{52, 60}));
  Tick();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kEnded);
  Tick();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, CanceledFingerEndsAndUnknownFingersAreIgnored) {
  // Finger 9 never went down, so neither its drag nor its lift may create a touch.
  input.Drag(9, {1, 1});
  input.TouchUp(9, {1, 1});
  Tick();
  EXPECT_EQ(Input::TouchCount(), 0);
  input.TouchDown(1, {5, 5});
  Tick();
  input.TouchCancel(1);
  Tick();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kCanceled);
  // An index out of range is logged and still returns a touch, one whose fingerId is 0.
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
  EXPECT_TRUE(Logged(engine::LogType::kError, "Input::GetTouch: index 5 out of range."));
}

// A device is polled at the start of each frame and its events count in that frame.
class ScriptedDevice : public engine::InputDevice {
 public:
  std::function<void(engine::InputFeed&)> next;
  void Poll(engine::InputFeed& feed) override {
    if (next) next(feed);
    // Cleared once it has run, so a later frame does not feed the same events again.
    next = nullptr;
  }
};

TEST_F(InputTest, DevicesFeedTheFrameTheyArePolledIn) {
  ScriptedDevice device;
  input.AddDevice(device);
  // Set after AddDevice and still effective, so the system works with this very object and not
  // with a copy.
  device.next = [](engine::InputFeed& feed) { feed.PressKey(KeyCode::kEscape); };
  Tick();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::kEscape));
  // Once removed, the device is no longer polled, so its release never arrives. Removal does not
  // let go of the key either: Escape stays held.
  input.RemoveDevice(device);
  device.next = [](engine::InputFeed& feed) { feed.ReleaseKey(KeyCode::kEscape); };
  Tick();
  EXPECT_TRUE(Input::GetKey(KeyCode::kEscape));
}

}  // namespace

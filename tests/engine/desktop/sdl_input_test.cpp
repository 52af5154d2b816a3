/*
 * Checks how SDL events become engine input calls. Small builder functions make SDL_Event values,
 * a translator turns them into calls on an InputFeed, and a recording feed writes those calls down
 * as strings, which are compared in order with an expected list. A table covers the single
 * translations, and separate tests cover pixel scaling and the release of held input. A last
 * fixture sends the same kind of events into a real InputSystem and reads the outcome through
 * Input after a frame.
 */
#include "engine/desktop/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "tests/support/case_name.h"
#include "tests/support/engine_test.h"

namespace {

using engine::KeyCode;
using engine::MouseButton;
using engine::Vector2;
using engine::desktop::SdlInputTranslator;

// Writes down every call the translator makes, in order.
class RecordingFeed final : public engine::InputFeed {
 public:
  std::vector<std::string> calls;

  void PressKey(KeyCode key) override { Add("press", static_cast<int>(key)); }
  void ReleaseKey(KeyCode key) override { Add("release", static_cast<int>(key)); }
  void MoveMouse(Vector2 p) override { Add("mouse", p); }
  void MoveMouseBy(Vector2 d) override { Add("mouseBy", d); }
  void PressMouseButton(MouseButton b) override { Add("button", static_cast<int>(b)); }
  void ReleaseMouseButton(MouseButton b) override { Add("buttonUp", static_cast<int>(b)); }
  // The finger id is joined to the verb, so finger 1 at (960, 540) is written as "down1 960,540".
  void TouchDown(int id, Vector2 p) override { Add("down" + std::to_string(id), p); }
  void Drag(int id, Vector2 p) override { Add("drag" + std::to_string(id), p); }
  void TouchUp(int id, Vector2 p) override { Add("up" + std::to_string(id), p); }
  // A cancel carries no position, so it goes round Add and leaves only the word and the id, as in
  // "cancel0".
  void TouchCancel(int id) override { calls.push_back("cancel" + std::to_string(id)); }

 private:
  void Add(const std::string& what, int code) {
    calls.push_back(what + " " + std::to_string(code));
  }
  // Rounds to the nearest whole pixel, so a small float error from the y flip or from scaling a
  // finger position cannot break the string comparison.
  void Add(const std::string& what, Vector2 p) {
    calls.push_back(what + " " + std::to_string(static_cast<int>(std::lround(p.x))) + "," +
                    std::to_string(static_cast<int>(std::lround(p.y))));
  }
};

// Only the scan code is filled in and no key symbol, so the expected presses have to come from the
// physical key.
SDL_Event Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// Carries both the absolute position and the relative step, because relative mode decides which of
// them the translator reports. SDL_TOUCH_MOUSEID as the source marks mouse events that SDL makes
// out of touches.
SDL_Event Motion(int x, int y, int xrel, int yrel, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = xrel;
  e.motion.yrel = yrel;
  return e;
}

// A button event has a pointer position of its own, which is why the table expects a mouse move
// ahead of the button call while the cursor is not locked.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, not in the mouse's units: 0.25 across a
// surface 1280 wide is pixel 320.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// One table row. The events go in order through a fresh translator, and the whole recorded list
// must match, so a surplus call fails just as a missing one does.
struct TranslationCase {
  const char* what;
  std::vector<SDL_Event> events;
  bool relative;
  std::vector<std::string> expected;
};

class SdlTranslation : public ::testing::TestWithParam<TranslationCase> {};

// On a 1280 x 720 surface: SDL's y grows downwards, the engine's upwards from the bottom.
TEST_P(SdlTranslation, BecomesTheEngineFeed) {
  SdlInputTranslator translator;
  // The first pair is the size in pixels, the second the size in window units. Equal pairs scale
  // by 1, so only the flip shows: y = 20 becomes 720 - 20 = 700.
  translator.SetSurface(1280, 720, 1280, 720);
  translator.SetRelativeMode(GetParam().relative);
  RecordingFeed feed;
  for (const SDL_Event& e : GetParam().events) translator.Translate(e, feed);
  EXPECT_EQ(feed.calls, GetParam().expected) << GetParam().what;
}

const int kA = static_cast<int>(KeyCode::kA);
const int kW = static_cast<int>(KeyCode::kW);
const int kEsc = static_cast<int>(KeyCode::kEscape);
// SDL's scan codes run from 1 to 9 and then 0, unlike the digits' own order, so the table tries
// both ends of the row.
const int k0 = static_cast<int>(KeyCode::kAlpha0);
const int k1 = static_cast<int>(KeyCode::kAlpha1);

// In the finger row, 9001 takes id 0 and 42 takes id 1. When 9001 lifts, 0 is free again and goes
// to 77, while motion from 123, which never went down, gives no call. In the locked row a yrel of
// -7 turns into +7, and the button arrives without a position. The keypad 9 is dropped without
// disturbing the A that follows it.
INSTANTIATE_TEST_SUITE_P(
    Table, SdlTranslation,
    ::testing::Values(
        TranslationCase{"keys by scan code, repeats ignored",
                        {Key(SDL_KEYDOWN, SDL_SCANCODE_W), Key(SDL_KEYDOWN, SDL_SCANCODE_W, true),
                         Key(SDL_KEYUP, SDL_SCANCODE_W), Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)},
                        false,
                        {"press " + std::to_string(kW), "release " + std::to_string(kW),
                         "press " + std::to_string(kEsc)}},
        TranslationCase{"digit row and an unmapped key",
                        {Key(SDL_KEYDOWN, SDL_SCANCODE_1), Key(SDL_KEYDOWN, SDL_SCANCODE_0),
                         Key(SDL_KEYDOWN, SDL_SCANCODE_KP_9), Key(SDL_KEYDOWN, SDL_SCANCODE_A)},
                        false,
                        {"press " + std::to_string(k1), "press " + std::to_string(k0),
                         "press " + std::to_string(kA)}},
        TranslationCase{
            "pointer positions flip to y up",
            {Motion(100, 20, 5, 5), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 700),
             Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 700)},
            false,
            {"mouse 100,700", "mouse 10,20", "button 0", "mouse 10,20", "buttonUp 1"}},
        TranslationCase{
            "a locked cursor reports motion only",
            {Motion(640, 360, 12, -7), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0)},
            true,
            {"mouseBy 12,7", "button 0"}},
        TranslationCase{"SDL's mouse copies of touches are dropped",
                        {Motion(1, 1, 1, 1, SDL_TOUCH_MOUSEID)},
                        false,
                        {}},
        TranslationCase{
            "fingers get small ids in order, freed ids are reused",
            {Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 42, 0.75f, 0.25f),
             Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f), Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f),
             Finger(SDL_FINGERDOWN, 77, 0.0f, 1.0f), Finger(SDL_FINGERMOTION, 123, 0.5f, 0.5f)},
            false,
            {"down0 320,360", "down1 960,540", "drag1 640,360", "up0 320,360", "down0 0,0"}}),
    [](const ::testing::TestParamInfo<TranslationCase>& info) {
      // GoogleTest takes only letters, digits and underscores in these names, while the
      // descriptions hold spaces, commas and apostrophes.
      return testing_support::CaseName(info.param.what);
    });

// Twice as many pixels as window units gives a scale of 2. The point (100, 20) becomes (200, 40)
// and flips to 1440 - 40 = 1400. The relative step (3, 4) becomes (6, -8): scaled and negated, but
// not measured from the height.
TEST(SdlTranslationScaling, HighDensityScreensReportPixels) {
  SdlInputTranslator translator;
  translator.SetSurface(2560, 1440, 1280, 720);
  RecordingFeed feed;
  translator.Translate(Motion(100, 20, 0, 0), feed);
  translator.SetRelativeMode(true);
  translator.Translate(Motion(0, 0, 3, 4), feed);
  EXPECT_EQ(feed.calls, (std::vector<std::string>{"mouse 200,1400", "mouseBy 6,-8"}));
}

// The translator has to remember what is down to be able to let go of it. W, the left button and
// the finger are still held at the end; A was released before and must not be released again. The
// finger is cancelled, not lifted.
TEST(SdlTranslationFocus, LosingFocusLetsGoOfEverythingHeld) {
  SdlInputTranslator translator;
  RecordingFeed feed;
  translator.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_W), feed);
  translator.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_A), feed);
  translator.Translate(Key(SDL_KEYUP, SDL_SCANCODE_A), feed);
  translator.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1), feed);
  translator.Translate(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), feed);
  // Drops the presses and positions recorded so far, so that only the calls made by ReleaseAll are
  // compared.
  feed.calls.clear();
  translator.ReleaseAll(feed);
  EXPECT_EQ(feed.calls,
            (std::vector<std::string>{"release " + std::to_string(kW), "buttonUp 0", "cancel0"}));
  // A second call must find nothing held, or each further loss of focus would send the releases
  // again.
  feed.calls.clear();
  translator.ReleaseAll(feed);
  EXPECT_TRUE(feed.calls.empty());
}

// The whole path into what behaviours read: SDL events through the translator and the input
// system's feed into Input's queries.
class SdlIntoInput : public testing_support::EngineTest {
 protected:
  SdlIntoInput() { runtime.AddSystem(input); }

  // The events go in before Tick, since the queries show them as of the frame that runs next.
  void Frame(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events) translator.Translate(e, input);
    Tick();
  }

  engine::InputSystem input;
  SdlInputTranslator translator;
};

TEST_F(SdlIntoInput, KeysMouseAndTouchesReachTheQueries) {
  translator.SetSurface(1280, 720, 1280, 720);
  Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_D), Motion(200, 100, 0, 0),
         Finger(SDL_FINGERDOWN, 31, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 32, 0.1f, 0.9f)});
  EXPECT_TRUE(engine::Input::GetKeyDown(KeyCode::kD));
  EXPECT_EQ(engine::Input::GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_EQ(engine::Input::MousePosition().x, 200.0f);
  EXPECT_EQ(engine::Input::MousePosition().y, 620.0f);
  ASSERT_EQ(engine::Input::TouchCount(), 2);
  EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(engine::Input::GetTouch(1).fingerId, 1);
  // A finger 0.9 of the way down a surface 720 high is 72 pixels above the bottom. The tolerance
  // takes up the rounding of 0.9.
  EXPECT_NEAR(engine::Input::GetTouch(1).position.y, 72.0f, 1e-3f);

  translator.SetRelativeMode(true);
  Frame({Key(SDL_KEYUP, SDL_SCANCODE_D), Motion(0, 0, 10, -20),
         Finger(SDL_FINGERMOTION, 32, 0.2f, 0.9f)});
  EXPECT_TRUE(engine::Input::GetKeyUp(KeyCode::kD));
  EXPECT_FALSE(engine::Input::GetKey(KeyCode::kD));
  EXPECT_EQ(engine::Input::MouseDelta().x, 10.0f);
  EXPECT_EQ(engine::Input::MouseDelta().y, 20.0f);
  EXPECT_FLOAT_EQ(engine::Input::GetAxisRaw("Mouse X"), 1.0f);
  // SDL finger 31 sent nothing this frame but is still down, so it keeps index 0 and finger 32
  // stays at index 1.
  ASSERT_EQ(engine::Input::TouchCount(), 2);
  EXPECT_EQ(engine::Input::GetTouch(1).phase, engine::TouchPhase::kMoved);
  // From 0.1 to 0.2 of 1280 pixels is 128. Relative mode changes the mouse only; fingers go on
  // reporting positions.
  EXPECT_FLOAT_EQ(engine::Input::GetTouch(1).deltaPosition.x, 128.0f);
}

}  // namespace

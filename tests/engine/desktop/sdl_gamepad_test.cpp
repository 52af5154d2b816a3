// SDL's game-controller events turned into the engine's gamepad feed, headless: the events are
// made by hand, as SDL would deliver them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/desktop/sdl_input.h"

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::desktop::SdlInputTranslator;

// Writes each gamepad call down as a line of text, so one comparison of vectors checks the calls,
// their arguments, their order and that there were no others. Calls it does not override go to
// NullInputFeed and leave no entry.
class PadFeed final : public engine::NullInputFeed {
 public:
  std::vector<std::string> calls;
  void ConnectGamepad(int id) override { calls.push_back("connect " + std::to_string(id)); }
  void DisconnectGamepad(int id) override { calls.push_back("disconnect " + std::to_string(id)); }
  void MoveGamepadAxis(int id, GamepadAxis axis, float value) override {
    // The value is kept as whole hundredths, which makes the text exact to compare: -0.50002
    // becomes -50.
    calls.push_back("axis " + std::to_string(id) + " " + std::to_string(static_cast<int>(axis)) +
                    " " + std::to_string(static_cast<int>(std::lround(value * 100))));
  }
  void PressGamepadButton(int id, GamepadButton b) override {
    calls.push_back("press " + std::to_string(id) + " " + std::to_string(static_cast<int>(b)));
  }
  void ReleaseGamepadButton(int id, GamepadButton b) override {
    calls.push_back("release " + std::to_string(id) + " " + std::to_string(static_cast<int>(b)));
  }
};

SDL_Event Axis(SDL_JoystickID which, Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = which;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

// Press and release differ only in the type; the state field stays zero for both, so the
// translator has to go by the type.
SDL_Event Button(Uint32 type, SDL_JoystickID which, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = which;
  e.cbutton.button = button;
  return e;
}

// In SDL, which is a device index when a pad is added but the pad's instance id when it is
// removed.
SDL_Event Device(Uint32 type, Sint32 which) {
  SDL_Event e{};
  e.type = type;
  e.cdevice.which = which;
  return e;
}

TEST(SdlGamepadTest, SticksReadUpPositiveInMinusOneToOneAndTriggersZeroToOne) {
  SdlInputTranslator translator;
  PadFeed feed;
  // SDL reports a stick pushed up as negative and the feed wants up as positive, so -32768 must
  // come out as exactly 1.
  EXPECT_TRUE(translator.Translate(Axis(7, SDL_CONTROLLER_AXIS_LEFTY, -32768), feed));
  // Half way down: 16384 / 32767 is about 0.50002, negated and rounded to -50.
  EXPECT_TRUE(translator.Translate(Axis(7, SDL_CONTROLLER_AXIS_RIGHTY, 16384), feed));
  EXPECT_TRUE(translator.Translate(Axis(7, SDL_CONTROLLER_AXIS_RIGHTX, 32767), feed));
  EXPECT_TRUE(translator.Translate(Axis(7, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), feed));
  // After the pad's id comes the number behind GamepadAxis: 1 left y, 3 right y, 2 right x, 5
  // right trigger. Reordering that enum breaks these strings.
  EXPECT_EQ(feed.calls, (std::vector<std::string>{"axis 7 1 100", "axis 7 3 -50", "axis 7 2 100",
                                                  "axis 7 5 100"}));
}

TEST(SdlGamepadTest, ButtonsByPlaceAndUnknownOnesIgnored) {
  SdlInputTranslator translator;
  PadFeed feed;
  translator.Translate(Button(SDL_CONTROLLERBUTTONDOWN, 2, SDL_CONTROLLER_BUTTON_A), feed);
  translator.Translate(Button(SDL_CONTROLLERBUTTONUP, 2, SDL_CONTROLLER_BUTTON_A), feed);
  translator.Translate(Button(SDL_CONTROLLERBUTTONDOWN, 2, SDL_CONTROLLER_BUTTON_START), feed);
  translator.Translate(Button(SDL_CONTROLLERBUTTONDOWN, 2, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
                       feed);
  // The guide button has no counterpart in the feed: Translate returns false, and the list below
  // shows that no call was made.
  EXPECT_FALSE(
      translator.Translate(Button(SDL_CONTROLLERBUTTONDOWN, 2, SDL_CONTROLLER_BUTTON_GUIDE), feed));
  // Works from the enum's names, so unlike the axis test this one does not depend on their
  // numbers.
  const auto code = [](GamepadButton b) { return std::to_string(static_cast<int>(b)); };
  EXPECT_EQ(feed.calls,
            (std::vector<std::string>{"press 2 " + code(GamepadButton::kSouth),
                                      "release 2 " + code(GamepadButton::kSouth),
                                      "press 2 " + code(GamepadButton::kStart),
                                      "press 2 " + code(GamepadButton::kLeftShoulder)}));
}

TEST(SdlGamepadTest, RemovalDisconnectsAndAnAddedPadThatCannotBeOpenedIsIgnored) {
  SdlInputTranslator translator;
  PadFeed feed;
  // Without the game-controller subsystem (a headless test) nothing opens.
  EXPECT_FALSE(translator.Translate(Device(SDL_CONTROLLERDEVICEADDED, 0), feed));
  // The removed pad's id is passed on as it stands, even though this translator never opened a pad
  // 5.
  EXPECT_TRUE(translator.Translate(Device(SDL_CONTROLLERDEVICEREMOVED, 5), feed));
  // A single entry also shows that the failed add made no connect call.
  EXPECT_EQ(feed.calls, (std::vector<std::string>{"disconnect 5"}));
}

}  // namespace

// Where the touch controls sit on a 16:9 screen and on phones held in landscape.
#include <array>

#include "engine/core/platform.h"
#include "engine/ui/rect_transform.h"
#include "tests/controller/support/controller_test.h"

namespace controller_test {
namespace {

// The screen size in pixels, with a name for the test.
struct ScreenCase {
  const char* name;
  int width;
  int height;
};

// Edges of a control on the screen, with y growing upwards.
struct Box {
  float left, bottom, right, top;
};

// Corner 0 is the bottom left and corner 2 the top right, so these two are enough for a rectangle
// that is not rotated.
Box ScreenBox(const engine::Component& control) {
  const std::array<engine::Vector3, 4> c =
      control.GetComponent<engine::RectTransform>()->WorldCorners();
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

class TouchLayoutTest : public ControllerTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(TouchLayoutTest, StickBottomLeftRunFieldAboveItLookOnTheRightHalfJumpBottomRight) {
  const float w = static_cast<float>(GetParam().width);
  const float h = static_cast<float>(GetParam().height);
  // Set before the room is loaded, so that the canvas is built for this screen size.
  engine::Screen::SetSize(GetParam().width, GetParam().height);
  ControllerSceneOptions options;
  options.inputType = InputType::Mobile;
  Load(options);
  Tick();
  const Box stick = ScreenBox(*room.joystick);
  const Box run = ScreenBox(*room.runField);
  const Box look = ScreenBox(*room.touchField);
  const Box jump = ScreenBox(*room.jumpButton);
  // On a screen 720 high this is 144: the stick must be at least 288 high, the run field 72 and
  // the jump button 144.
  const float thumb = 0.2f * h;  // at least a fifth of the screen's height
  EXPECT_NEAR(stick.left, 0.0f, 0.5f);
  EXPECT_NEAR(stick.bottom, 0.0f, 0.5f);
  EXPECT_LE(stick.right, w * 0.5f);
  EXPECT_GE(stick.top - stick.bottom, 2 * thumb);
  // The run field starts no lower than the stick's top edge, so a finger on one is not also on the
  // other.
  EXPECT_GE(run.bottom, stick.top);
  EXPECT_LE(run.top, h);
  EXPECT_LE(run.right, w * 0.5f);
  EXPECT_GE(run.top - run.bottom, thumb * 0.5f);
  EXPECT_NEAR(look.left, w * 0.5f, 0.5f);
  EXPECT_NEAR(look.right, w, 0.5f);
  EXPECT_NEAR(look.bottom, 0.0f, 0.5f);
  EXPECT_NEAR(look.top, h, 0.5f);
  // The look area fills the right half from bottom to top, so the jump button lies on top of it.
  EXPECT_GE(jump.left, w * 0.5f);
  EXPECT_LE(jump.right, w);
  EXPECT_GE(jump.bottom, 0.0f);
  EXPECT_LE(jump.top, h * 0.5f);
  EXPECT_GE(jump.top - jump.bottom, thumb);
}

// The shapes range from 16:9 (about 1.78) to 2400 by 1080 (about 2.22), so the half-width and
// height rules are tried on a wider screen as well.
INSTANTIATE_TEST_SUITE_P(Screens, TouchLayoutTest,
                         testing::Values(ScreenCase{"Desktop720", 1280, 720},
                                         ScreenCase{"Desktop1080", 1920, 1080},
                                         ScreenCase{"PhoneLandscape", 2400, 1080},
                                         ScreenCase{"SmallPhoneLandscape", 1334, 750}),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace controller_test

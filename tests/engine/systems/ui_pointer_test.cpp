// Pointer input through the whole engine: device feed, input system, UI event system, controls.

#include <gtest/gtest.h>

#include <string>

#include "engine/media/camera.h"
#include "engine/systems/camera_rays.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Vector2;

// Taps or clicks at a screen point, one frame down, one frame up.
enum class Pointer { kFinger, kMouse };

struct TapCase {
  const char* name;
  Pointer pointer;
  Vector2 at;
  int clicks;
};

// An 800 x 600 screen showing a 1600 x 1200 overlay menu (so canvas units are half pixels) with
// a 200 x 100 button whose bottom-left corner is at (400, 300) canvas units: pixels 200..300
// across and 150..200 up.
class UIPointerTest : public testing_support::SceneTest,
                      public ::testing::WithParamInterface<TapCase> {
 protected:
  UIPointerTest() {
    engine::Screen::SetSize(800, 600);
    engine::GameObject& menu = Create("Menu");
    menu.AddComponent<engine::Canvas>().SetReferenceResolution({1600, 1200});
    engine::GameObject& object = ActiveScene().CreateGameObject("Play", &menu.transform());
    object.AddComponent<engine::RectTransform>().SetLayout({0, 0}, {0, 0}, {0, 0}, {400, 300},
                                                           {200, 100});
    object.AddComponent<engine::Image>();
    button = &object.AddComponent<engine::Button>();
    button->OnClick().AddListener([this] { ++clicks; });
  }

  void Tap(Pointer pointer, Vector2 at) {
    engine::InputSystem& input = systems.Input();
    if (pointer == Pointer::kFinger) {
      input.TouchDown(2, at);
      Tick();
      input.TouchUp(2, at);
    } else {
      input.MoveMouse(at);
      input.PressMouseButton(engine::MouseButton::kLeft);
      Tick();
      input.ReleaseMouseButton(engine::MouseButton::kLeft);
    }
    Tick();
  }

  engine::Button* button = nullptr;
  int clicks = 0;
};

TEST_P(UIPointerTest, ATapOnTheButtonClicksIt) {
  const TapCase& c = GetParam();
  Tap(c.pointer, c.at);
  EXPECT_EQ(clicks, c.clicks);
  EXPECT_FALSE(button->IsPressed());
}

INSTANTIATE_TEST_SUITE_P(
    Pointers, UIPointerTest,
    ::testing::Values(TapCase{"FingerOnTheButton", Pointer::kFinger, {250, 175}, 1},
                      TapCase{"MouseOnTheButton", Pointer::kMouse, {250, 175}, 1},
                      TapCase{"FingerJustInsideTheCorner", Pointer::kFinger, {200, 150}, 1},
                      TapCase{"FingerBesideTheButton", Pointer::kFinger, {305, 175}, 0},
                      TapCase{"MouseAboveTheButton", Pointer::kMouse, {250, 205}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIPointerTest, AFingerThatSlidesOffBeforeLiftingDoesNotClick) {
  engine::InputSystem& input = systems.Input();
  input.TouchDown(0, {250, 175});
  Tick();
  EXPECT_TRUE(button->IsPressed());
  EXPECT_TRUE(systems.Events().IsPointerOverUI(0));
  input.Drag(0, {500, 175});
  Tick();
  input.TouchUp(0, {500, 175});
  Tick();
  EXPECT_EQ(clicks, 0);
}

// A button on a world-space canvas in front of the main camera, pointed at through the camera's
// rays.
TEST_F(UIPointerTest, AButtonInTheRoomIsClickedThroughTheMainCamera) {
  engine::GameObject& eye = Create("Main Camera");
  eye.SetTag(engine::Camera::kMainCameraTag);
  eye.AddComponent<engine::Camera>();
  const engine::CameraRays rays;

  engine::GameObject& board = Create("Board");
  board.transform().SetPosition({0, 0, 4});
  board.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  auto& canvas = board.AddComponent<engine::Canvas>(engine::RenderMode::kWorldSpace);
  canvas.Rect().SetSizeDelta({200, 100});
  canvas.SetWorldCamera(&rays);
  board.AddComponent<engine::Image>();
  int boardClicks = 0;
  board.AddComponent<engine::Button>().OnClick().AddListener([&] { ++boardClicks; });

  Tap(Pointer::kMouse, {400, 300});  // the screen centre, straight ahead
  EXPECT_EQ(boardClicks, 1);
  Tap(Pointer::kFinger, {400, 300});
  EXPECT_EQ(boardClicks, 2);
  // The board is 2 x 1 m at 4 m: at 60 degrees of view it spans well under half the screen.
  Tap(Pointer::kFinger, {400, 50});
  EXPECT_EQ(boardClicks, 2);
  EXPECT_EQ(clicks, 0);
}

}  // namespace

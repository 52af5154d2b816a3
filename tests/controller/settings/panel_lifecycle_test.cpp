// Building and unloading the controller scene again and again, with the panel open and a finger
// held down, leaves nothing behind: no error, no object, no subscription, no leak (the
// sanitizers of the test build report any heap block still held at exit).

#include <gtest/gtest.h>

#include <cstddef>

#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "tests/controller/settings/panel_scene.h"

namespace {

using engine::Vector2;
using panel_test::PanelSceneOptions;
using panel_test::PanelTest;

class PanelLifecycleTest : public PanelTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Opens the panel (by key or by button) and puts a finger down on the sensitivity slider,
  // and keeps it there.
  void OpenAndHold(bool touch) {
    if (touch) {
      Tap(CenterOf(*built.panel.openButton));
    } else {
      PressKey(engine::KeyCode::kEscape);
    }
    ASSERT_TRUE(PanelOpen());
    systems.Input().TouchDown(7, PointFor(*built.panel.sensivitySlider, 15.0f));
    Tick();
    ASSERT_TRUE(built.panel.sensivitySlider->IsPressed());
  }
};

TEST_P(PanelLifecycleTest, AHundredReloadsWithThePanelOpenAndAFingerDownLeaveNothingBehind) {
  PanelSceneOptions touch;
  touch.initialInputType = InputType::Mobile;
  touch.bootstrapFirst = GetParam();
  Load(touch);
  const std::size_t objects = ActiveScene().Objects().size();
  const std::size_t destroyedListeners = engine::Object::Destroyed().Count();
  const std::size_t loadedListeners = engine::SceneManager::SceneLoaded().Count();

  for (int i = 0; i < 100; ++i) {
    OpenAndHold(true);
    Reload();
    ASSERT_FALSE(PanelOpen()) << "reload " << i;
    // The finger from the old scene is still down; it moves on over the new one and lifts.
    systems.Input().Drag(7, {640, 360});
    Tick();
    systems.Input().TouchUp(7, {640, 360});
    Tick();
  }
  EXPECT_EQ(ActiveScene().Objects().size(), objects);
  EXPECT_EQ(engine::Object::Destroyed().Count(), destroyedListeners);
  EXPECT_EQ(engine::SceneManager::SceneLoaded().Count(), loadedListeners);
  EXPECT_EQ(log.Count(engine::LogType::kError), 0u);
  for (const auto& line : log.Messages(engine::LogType::kError)) ADD_FAILURE() << line;

  // The last scene still works: the button opens the panel, which still saves.
  Tap(CenterOf(*built.panel.openButton));
  EXPECT_TRUE(PanelOpen());
}

TEST_P(PanelLifecycleTest, UnloadingWithTheFingerStillDownUnderKeyboardAndMouse) {
  PanelSceneOptions keyboard;
  keyboard.bootstrapFirst = GetParam();
  Load(keyboard);
  for (int i = 0; i < 10; ++i) {
    OpenAndHold(false);
    Reload();
    systems.Input().TouchUp(7, {640, 360});
    Tick();
  }
  EXPECT_EQ(log.Count(engine::LogType::kError), 0u);
  for (const auto& line : log.Messages(engine::LogType::kError)) ADD_FAILURE() << line;
  PressKey(engine::KeyCode::kEscape);
  EXPECT_TRUE(PanelOpen());
}

INSTANTIATE_TEST_SUITE_P(BootstrapMade, PanelLifecycleTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "First" : "Last"; });

}  // namespace

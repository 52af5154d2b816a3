// The full-screen button and the desktop-only switch.

#include <gtest/gtest.h>

#include "engine/core/platform.h"
#include "game/shell/btn_full_screen.h"
#include "game/shell/desktop_only.h"
#include "tests/support/engine_test.h"

namespace {

// Checks two components that switch off the object they sit on: BtnFullScreen in its first frame,
// and DesktopOnly at once on the mobile platform. The platform is set before the scene loads,
// since DesktopOnly acts as soon as it is created. ToggleFullscreen is called directly, so its
// test needs no frame.
class ShellControlsTest : public testing_support::EngineTest {};

TEST_F(ShellControlsTest, TheFullScreenButtonTakesItselfOutOnItsFirstFrame) {
  engine::GameObject* button = nullptr;
  LoadScene("Home", [&](engine::Scene& s) {
    button = &s.CreateGameObject("FullScreen");
    button->AddComponent<BtnFullScreen>();
  });
  EXPECT_TRUE(button->ActiveSelf());
  Tick();
  EXPECT_FALSE(button->ActiveSelf());
}

TEST_F(ShellControlsTest, TogglingFullScreenTwiceComesBackAndLogsEachMode) {
  auto& button = Create().AddComponent<BtnFullScreen>();
  // The log lines expected below depend on starting in windowed mode.
  ASSERT_FALSE(engine::Screen::FullScreen());
  button.ToggleFullscreen();
  EXPECT_TRUE(engine::Screen::FullScreen());
  button.ToggleFullscreen();
  EXPECT_FALSE(engine::Screen::FullScreen());
  // The count is asserted first, because the two entries are then read by index.
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_EQ(log.Entries()[0].message, "Fullscreen mode: True");
  EXPECT_EQ(log.Entries()[1].message, "Fullscreen mode: False");
}

struct PlatformCase {
  const char* name;
  engine::RuntimePlatform platform;
  bool active;
};

class DesktopOnlyTest : public ShellControlsTest,
                        public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(DesktopOnlyTest, StaysOnlyOffPhonesAndTabletsEachTimeItIsSwitchedOn) {
  const PlatformCase& c = GetParam();
  engine::Application::SetPlatform(c.platform);
  engine::GameObject* object = nullptr;
  LoadScene("Home", [&](engine::Scene& s) {
    object = &s.CreateGameObject("Quit");
    object->AddComponent<DesktopOnly>();
  });
  EXPECT_EQ(object->ActiveSelf(), c.active) << "at once, on creation";
  // On mobile the object is inactive here, so this call wakes DesktopOnly again, which switches it
  // back off before the next check.
  object->SetActive(true);
  EXPECT_EQ(object->ActiveSelf(), c.active) << "again when switched on later";
  Tick();
  EXPECT_EQ(object->ActiveSelf(), c.active);
}

// The web player counts as desktop here: only the mobile platform loses the object.
INSTANTIATE_TEST_SUITE_P(
    Platforms, DesktopOnlyTest,
    ::testing::Values(PlatformCase{"Desktop", engine::RuntimePlatform::kDesktop, true},
                      PlatformCase{"Mobile", engine::RuntimePlatform::kMobile, false},
                      PlatformCase{"WebPlayer", engine::RuntimePlatform::kWebPlayer, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

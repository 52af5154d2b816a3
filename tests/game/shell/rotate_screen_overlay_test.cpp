// The ready-made orientation overlay over the title screen.

#include <gtest/gtest.h>

#include "engine/core/platform.h"
#include "engine/media/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/home_screen.h"
#include "game/shell/rotate_screen_overlay.h"
#include "tests/support/engine_test.h"

namespace {

// Runs the overlay over the real home screen, so its effect shows in what a tap does. The
// constructor loads both in landscape; Hold changes the reported screen and lets time pass, and
// TapPlay sends a touch through the input system. Whether the active scene becomes Game or stays
// Home then tells if the tap got past the overlay.
class RotateScreenOverlayTest : public testing_support::SceneTest {
 protected:
  RotateScreenOverlayTest() {
    engine::Screen::SetSize(2400, 1080);
    engine::Screen::SetOrientation(engine::ScreenOrientation::kLandscapeLeft);
    engine::SceneManager::AddToBuild("Home", [this](engine::Scene& s) {
      screen = BuildHomeScreen(s);
      rotate = &BuildRotateScreenOverlay(s);
    });
    // An empty scene is enough here, as the tests read only its name after the play button loads
    // it.
    engine::SceneManager::AddToBuild("Game", [](engine::Scene&) {});
    // Index 0 is Home because it was added to the build first.
    engine::SceneManager::LoadSceneNow(0);
  }

  // Holds the phone upright (or back in landscape): the size swaps with the orientation.
  void Hold(bool portrait) {
    engine::Screen::SetSize(portrait ? 1080 : 2400, portrait ? 2400 : 1080);
    engine::Screen::SetOrientation(portrait ? engine::ScreenOrientation::kPortrait
                                            : engine::ScreenOrientation::kLandscapeLeft);
    // Half a second lets the fade run out, so alpha can be compared exactly with 0 or 1.
    Advance(0.5f);
  }

  void TapPlay() {
    // Corners 0 and 2 are diagonal opposites, so their average is the button's centre. They are
    // read anew for each tap, since a change of screen size can move the button.
    const auto c = screen.playButton->GetComponent<engine::RectTransform>()->WorldCorners();
    const engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    systems.Input().TouchDown(1, at);
    Tick();
    systems.Input().TouchUp(1, at);
    Tick();
  }

  float PhoneAngle() const { return rotate->transform().Find("Phone")->LocalEulerAngles().z; }

  engine::CanvasGroup& Group() const { return *rotate->GetComponent<engine::CanvasGroup>(); }

  HomeScreen screen;
  RotateScreen* rotate = nullptr;
};

TEST_F(RotateScreenOverlayTest, HiddenInLandscapeThePlayButtonWorks) {
  Tick();
  EXPECT_EQ(Group().Alpha(), 0.0f);
  TapPlay();
  EXPECT_EQ(ActiveScene().Name(), "Game");
}

TEST_F(RotateScreenOverlayTest, HeldUprightItCoversTheScreenAndTakesTheTaps) {
  Hold(true);
  EXPECT_EQ(Group().Alpha(), 1.0f);
  TapPlay();
  EXPECT_EQ(ActiveScene().Name(), "Home");
  Hold(false);
  EXPECT_EQ(Group().Alpha(), 0.0f);
  TapPlay();
  EXPECT_EQ(ActiveScene().Name(), "Game");
}

TEST_F(RotateScreenOverlayTest, ThePhoneTurnsOnlyWhileTheOverlayIsVisibleAlsoWhenPaused) {
  // With the time scale at 0, any turning seen below must come from real time.
  engine::Time::SetTimeScale(0.0f);
  Advance(1.0f);
  const float hidden = PhoneAngle();
  Advance(1.0f);
  EXPECT_EQ(PhoneAngle(), hidden) << "still while hidden";
  Hold(true);
  EXPECT_TRUE(rotate->GetComponent<engine::Animator>()->Enabled());
  Advance(0.4f);  // 0.9 s into the turn
  const float turning = PhoneAngle();
  // An angle strictly between 10 and 80 degrees shows the turn under way.
  EXPECT_GT(turning, 10.0f);
  EXPECT_LT(turning, 80.0f);
  Hold(false);
  EXPECT_FALSE(rotate->GetComponent<engine::Animator>()->Enabled());
  const float stopped = PhoneAngle();
  Advance(0.5f);
  EXPECT_EQ(PhoneAngle(), stopped);
}

}  // namespace

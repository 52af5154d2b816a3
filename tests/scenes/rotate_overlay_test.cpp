// The scenes' orientation overlay over the title screen.

#include <gtest/gtest.h>

#include "engine/core/platform.h"
#include "engine/media/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/rotate_screen.h"
#include "scenes/home/home_screen.h"
#include "scenes/kit/rotate_overlay.h"
#include "tests/support/engine_test.h"

namespace {

// Builds the title screen with the orientation overlay on top and checks, by turning a simulated
// phone, when the overlay shows, blocks taps and animates. The constructor fixes a landscape
// screen before loading the home scene, whose builder fills the two members the helpers read. Play
// is judged by the active scene's name, so the game scene can stay empty.
class RotateOverlayTest : public testing_support::SceneTest {
 protected:
  RotateOverlayTest() {
    engine::Screen::SetSize(2400, 1080);
    engine::Screen::SetOrientation(engine::ScreenOrientation::kLandscapeLeft);
    // Registered first, so it is build index 0, which the load below asks for.
    engine::SceneManager::AddToBuild("Home", [this](engine::Scene& s) {
      screen = BuildHomeScreen(s);
      kit::BuildRotateOverlay(s);
      rotate = s.FindFirstObjectByType<RotateScreen>();
    });
    engine::SceneManager::AddToBuild("Game", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow(0);
  }

  // Holds the phone upright (or back in landscape): the size swaps with the orientation.
  void Hold(bool portrait) {
    engine::Screen::SetSize(portrait ? 1080 : 2400, portrait ? 2400 : 1080);
    engine::Screen::SetOrientation(portrait ? engine::ScreenOrientation::kPortrait
                                            : engine::ScreenOrientation::kLandscapeLeft);
    // Half a second lets the fade finish, as the tests compare alpha with exactly 0 and 1.
    Advance(0.5f);
  }

  void TapPlay() {
    // Worked out on each call because turning the phone changes the layout. Opposite corners (900,
    // 400) and (1500, 600) would give (1200, 500).
    const auto c = screen.playButton->GetComponent<engine::RectTransform>()->WorldCorners();
    const engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    systems.Input().TouchDown(1, at);
    Tick();
    systems.Input().TouchUp(1, at);
    Tick();
  }

  engine::Transform& Phone() const { return *rotate->transform().Find("Rotate Phone"); }
  // How far the phone is tipped towards its side, in degrees.
  float PhoneAngle() const {
    const float z = Phone().LocalEulerAngles().z;
    // Folds the angle so that a tip either way counts alike: 270 becomes 90, 30 stays 30.
    return z > 180.0f ? 360.0f - z : z;
  }

  engine::CanvasGroup& Group() const { return *rotate->GetComponent<engine::CanvasGroup>(); }

  HomeScreen screen;
  RotateScreen* rotate = nullptr;
};

TEST_F(RotateOverlayTest, HiddenInLandscapeThePlayButtonWorks) {
  Tick();
  EXPECT_EQ(Group().Alpha(), 0.0f);
  // Zero alpha alone would not show that the hidden overlay lets taps through.
  TapPlay();
  EXPECT_EQ(ActiveScene().Name(), "Game");
}

TEST_F(RotateOverlayTest, HeldUprightItCoversTheScreenAndTakesTheTaps) {
  Hold(true);
  EXPECT_EQ(Group().Alpha(), 1.0f);
  TapPlay();
  EXPECT_EQ(ActiveScene().Name(), "Home");
  Hold(false);
  EXPECT_EQ(Group().Alpha(), 0.0f);
  TapPlay();
  EXPECT_EQ(ActiveScene().Name(), "Game");
}

TEST_F(RotateOverlayTest, ThePhoneTurnsOnlyWhileTheOverlayIsVisibleAlsoWhenPaused) {
  // With scaled time stopped, the fade and the turn must run on unscaled time.
  engine::Time::SetTimeScale(0.0f);
  Advance(1.0f);
  const float hidden = PhoneAngle();
  Advance(1.0f);
  EXPECT_EQ(PhoneAngle(), hidden) << "still while hidden";
  Hold(true);
  EXPECT_TRUE(Phone().gameObject().GetComponent<engine::Animator>()->Enabled());
  const float turning = PhoneAngle();  // half a second into the turn
  EXPECT_GT(turning, 10.0f);
  EXPECT_LT(turning, 85.0f);
  Hold(false);
  EXPECT_FALSE(Phone().gameObject().GetComponent<engine::Animator>()->Enabled());
  const float stopped = PhoneAngle();
  Advance(0.5f);
  EXPECT_EQ(PhoneAngle(), stopped);
}

}  // namespace

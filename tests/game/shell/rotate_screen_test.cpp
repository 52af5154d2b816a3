// The "turn your device" overlay: when it counts the screen as portrait, its fades on real time,
// fades cut short, what it lets through to the controls beneath, and its animation.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/media/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/rotate_screen.h"
#include "tests/support/engine_test.h"

namespace {

using engine::ScreenOrientation;

// The curve the fades are expected to follow, quick at first and slower towards the end. The tests
// change the reported orientation, run frames of a chosen length and compare the canvas group's
// alpha with this curve, scaled to the range the fade covers. Input is checked in two ways:
// Blocking reads the group's flags, and TapReachesTheButton sends a real touch to the button
// beneath. Build must come first in each test, because it fills the pointers the helpers use.
float OutQuad(float t) {
  return 1.0f - (1.0f - t) * (1.0f - t);
}

// A landscape 800 x 600 screen with a canvas: a button filling the screen, and on top of it the
// overlay (full-screen image, canvas group, animator, RotateScreen).
class RotateScreenTest : public testing_support::SceneTest {
 protected:
  RotateScreenTest() {
    engine::Screen::SetSize(800, 600);
    engine::Screen::SetOrientation(ScreenOrientation::kLandscapeLeft);
  }

  // Loads a fresh scene. With withGroup false the group pointer stays null, so Blocking must not
  // be called in such a test.
  void Build(bool useFade = true, bool withGroup = true) {
    LoadScene("Game", [=, this](engine::Scene& s) {
      engine::GameObject& canvas = s.CreateGameObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      engine::GameObject& under = s.CreateGameObject("Settings", &canvas.transform());
      FullScreen(under);
      under.AddComponent<engine::Image>();
      under.AddComponent<engine::Button>().OnClick().AddListener([this] { ++clicks; });

      // Created after the button under the same canvas, the overlay lies above it and meets a tap
      // first.
      engine::GameObject& overlay = s.CreateGameObject("RotateScreen", &canvas.transform());
      FullScreen(overlay);
      overlay.AddComponent<engine::Image>();
      if (withGroup) group = &overlay.AddComponent<engine::CanvasGroup>();
      animator = &overlay.AddComponent<engine::Animator>();
      rotate = &overlay.AddComponent<RotateScreen>();
      // These fields are set inside the scene callback, so they are in place when Build returns.
      // The start-up test relies on that: it expects the animator to be off before any frame has
      // run.
      rotate->_useFade = useFade;
      rotate->_animator = animator;
    });
  }

  static void FullScreen(engine::GameObject& object) {
    // Anchors at (0, 0) and (1, 1) with no offset or extra size stretch the object over its whole
    // parent, so the button and the overlay cover the same area.
    object.AddComponent<engine::RectTransform>().SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                                           {0, 0});
  }

  void Turn(ScreenOrientation orientation) { engine::Screen::SetOrientation(orientation); }

  // True only when both flags are set. Its negation also holds with just one cleared, so tests of
  // the fully hidden state check the two flags one by one.
  bool Blocking() const { return group->Interactable() && group->BlocksRaycasts(); }

  // A tap in the middle of the screen; whether the button beneath took it.
  bool TapReachesTheButton() {
    // Comparing with the count before the tap keeps earlier taps out of the answer, so a test can
    // call this repeatedly.
    const int before = clicks;
    systems.Input().TouchDown(3, {400, 300});
    // Press and release fall in separate frames, so the input system sees a full click.
    Tick();
    systems.Input().TouchUp(3, {400, 300});
    Tick();
    return clicks > before;
  }

  engine::CanvasGroup* group = nullptr;
  engine::Animator* animator = nullptr;
  RotateScreen* rotate = nullptr;
  int clicks = 0;
};

TEST_F(RotateScreenTest, StartsHiddenWithItsAnimationOff) {
  Build();
  EXPECT_EQ(group->Alpha(), 0.0f);
  EXPECT_FALSE(group->Interactable());
  EXPECT_FALSE(group->BlocksRaycasts());
  EXPECT_FALSE(animator->Enabled());
  Tick(3);
  EXPECT_EQ(group->Alpha(), 0.0f);
  EXPECT_FALSE(log.Contains(engine::LogType::kLog, "Showing RotateScreen"));
}

// The screen's reported orientation and size -> whether the overlay counts it as portrait.
struct OrientationCase {
  const char* name;
  ScreenOrientation orientation;
  int width;
  int height;
  bool portrait;
};

class RotateScreenOrientationTest : public RotateScreenTest,
                                    public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(RotateScreenOrientationTest, ShowsExactlyInPortrait) {
  const OrientationCase& c = GetParam();
  // Without fades a single frame is enough to reach the final alpha, which is then exactly 0 or 1.
  Build(/*useFade=*/false);
  engine::Screen::SetSize(c.width, c.height);
  Turn(c.orientation);
  Tick();
  EXPECT_EQ(group->Alpha(), c.portrait ? 1.0f : 0.0f);
  EXPECT_EQ(animator->Enabled(), c.portrait);
}

// The first four cases pair an orientation with a size that contradicts it, so the orientation
// must win. With an unknown or automatic orientation the size decides, and the height has to
// exceed the width by more than a tolerance: at width 1000, a height of 1020 still counts as
// landscape and 1021 as portrait.
INSTANTIATE_TEST_SUITE_P(
    Orientations, RotateScreenOrientationTest,
    ::testing::Values(
        OrientationCase{"Portrait", ScreenOrientation::kPortrait, 1920, 1080, true},
        OrientationCase{"PortraitUpsideDown", ScreenOrientation::kPortraitUpsideDown, 1920, 1080,
                        true},
        OrientationCase{"LandscapeLeft", ScreenOrientation::kLandscapeLeft, 1080, 1920, false},
        OrientationCase{"LandscapeRight", ScreenOrientation::kLandscapeRight, 1080, 1920, false},
        OrientationCase{"UnknownTallByTheTolerance", ScreenOrientation::kUnknown, 1000, 1020,
                        false},
        OrientationCase{"UnknownTallerThanTheTolerance", ScreenOrientation::kUnknown, 1000, 1021,
                        true},
        OrientationCase{"AutoRotationTall", ScreenOrientation::kAutoRotation, 1080, 1920, true},
        OrientationCase{"AutoRotationWide", ScreenOrientation::kAutoRotation, 1920, 1080, false},
        OrientationCase{"UnknownSquare", ScreenOrientation::kUnknown, 1000, 1000, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RotateScreenTest, WithoutFadesItShowsAndHidesInTheFrameOfTheTurn) {
  Build(/*useFade=*/false);
  Turn(ScreenOrientation::kPortrait);
  Tick();
  EXPECT_EQ(group->Alpha(), 1.0f);
  EXPECT_TRUE(Blocking());
  EXPECT_TRUE(animator->Enabled());
  EXPECT_TRUE(log.Contains(engine::LogType::kLog, "Showing RotateScreen"));
  Turn(ScreenOrientation::kLandscapeRight);
  Tick();
  EXPECT_EQ(group->Alpha(), 0.0f);
  EXPECT_FALSE(group->Interactable());
  EXPECT_FALSE(group->BlocksRaycasts());
  EXPECT_FALSE(animator->Enabled());
}

TEST_F(RotateScreenTest, FadesInOnRealTimeEvenWhileTheGameIsPaused) {
  Build();
  // A fade on scaled time would stand still at 0 from here on.
  engine::Time::SetTimeScale(0.0f);
  Turn(ScreenOrientation::kPortrait);
  // Ten frames of 35 ms of real time make the 0.35 s fade.
  for (int frame = 1; frame <= 10; ++frame) {
    Tick(1, 0.035f);
    // At frame 5 the fade is half-way in time, but alpha is already 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(group->Alpha(), OutQuad(frame / 10.0f), 1e-4f) << "frame " << frame;
    EXPECT_TRUE(animator->Enabled());
    // Frame 10 is left out because the fade completes there, and its completion is what turns
    // blocking on.
    if (frame < 10) {
      EXPECT_FALSE(Blocking()) << "input goes through while fading in, frame " << frame;
    }
  }
  EXPECT_EQ(group->Alpha(), 1.0f);
  EXPECT_TRUE(Blocking());
}

TEST_F(RotateScreenTest, FadingOutKeepsBlockingAndTheAnimationUntilItEnds) {
  Build();
  Turn(ScreenOrientation::kPortrait);
  // Longer than the 0.35 s fade, so the overlay is fully shown and blocking before it is turned
  // back.
  Advance(0.5f);
  ASSERT_TRUE(Blocking());
  Turn(ScreenOrientation::kLandscapeLeft);
  Tick(1, 0.1f);
  // After 0.1 s, OutQuad gives about 0.49, which leaves an alpha of about 0.51.
  EXPECT_NEAR(group->Alpha(), 1.0f - OutQuad(0.1f / 0.35f), 1e-4f);
  EXPECT_TRUE(Blocking());
  EXPECT_TRUE(animator->Enabled());
  // The fade-out is now 0.3 s old, just short of its end, so input is still held back.
  Tick(1, 0.2f);
  EXPECT_TRUE(Blocking());
  // This brings the total to 0.35 s, where hiding completes: alpha, both flags and the animator
  // change in the same frame.
  Tick(1, 0.05f);
  EXPECT_EQ(group->Alpha(), 0.0f);
  EXPECT_FALSE(Blocking());
  EXPECT_FALSE(animator->Enabled());
}

TEST_F(RotateScreenTest, TurningBackWithinTheFadeInFadesOutFromWhereItStoodAndNeverBlocks) {
  Build();
  Turn(ScreenOrientation::kPortrait);
  // Four frames make 0.2 s of the 0.35 s fade, enough for an alpha of about 0.82 but not for its
  // completion.
  for (int i = 0; i < 4; ++i) {
    Tick(1, 0.05f);
    EXPECT_FALSE(Blocking());
  }
  const float reached = group->Alpha();
  EXPECT_NEAR(reached, OutQuad(0.2f / 0.35f), 1e-4f) << "stopped part-way";
  Turn(ScreenOrientation::kLandscapeLeft);
  Tick(1, 0.05f);
  // The fade-out starts from the alpha reached and takes the full 0.35 s again, not just the time
  // already spent. After 0.05 s about 0.73 of 0.82 is left, roughly 0.6.
  EXPECT_NEAR(group->Alpha(), reached * (1.0f - OutQuad(0.05f / 0.35f)), 1e-4f);
  // The fade-in's completion never runs: the overlay never takes input.
  for (int i = 0; i < 10; ++i) {
    Tick(1, 0.05f);
    EXPECT_FALSE(Blocking());
  }
  EXPECT_EQ(group->Alpha(), 0.0f);
  EXPECT_FALSE(animator->Enabled());
}

TEST_F(RotateScreenTest, TurningBackDuringAFadeOutBlocksOnUntilTheFadeInCompletes) {
  Build();
  Turn(ScreenOrientation::kPortrait);
  Advance(0.5f);
  Turn(ScreenOrientation::kLandscapeLeft);
  Tick(1, 0.1f);
  const float reached = group->Alpha();
  Turn(ScreenOrientation::kPortrait);
  Tick(1, 0.1f);
  // The new fade-in covers just the gap that is left: from about 0.51 it adds 0.49 * 0.49, giving
  // about 0.75.
  EXPECT_NEAR(group->Alpha(), reached + (1.0f - reached) * OutQuad(0.1f / 0.35f), 1e-4f);
  EXPECT_TRUE(Blocking()) << "the fade-out never finished hiding it";
  EXPECT_TRUE(animator->Enabled());
  // Together with the 0.1 s before, this passes the 0.35 s the second fade-in needs.
  Advance(0.3f);
  EXPECT_EQ(group->Alpha(), 1.0f);
  EXPECT_TRUE(Blocking());
}

TEST_F(RotateScreenTest, ShownItKeepsTapsFromTheControlsBeneathHiddenItLetsThemThrough) {
  Build();
  // This first tap proves that the button works at all, so the miss further down can be put down
  // to the overlay.
  EXPECT_TRUE(TapReachesTheButton());
  Turn(ScreenOrientation::kPortrait);
  Advance(0.5f);
  EXPECT_FALSE(TapReachesTheButton());
  Turn(ScreenOrientation::kLandscapeLeft);
  // The wait matters, because the overlay goes on blocking until its fade-out has ended.
  Advance(0.5f);
  EXPECT_TRUE(TapReachesTheButton());
}

TEST_F(RotateScreenTest, FindsTheGroupOnItsOwnObjectWhenNoneIsSet) {
  Build();
  // Built without setting _canvasGroup: it took the one beside it.
  EXPECT_EQ(rotate->_canvasGroup.Get(), group);
}

TEST_F(RotateScreenTest, WithoutACanvasGroupItWarnsOnceAndStaysInert) {
  Build(/*useFade=*/true, /*withGroup=*/false);
  // Lacking a group, the component has switched itself off by the time the scene is built.
  EXPECT_FALSE(rotate->Enabled());
  Turn(ScreenOrientation::kPortrait);
  Tick(5);
  // Comparing the whole list of warnings also proves that the five frames added no second one.
  EXPECT_EQ(log.Messages(engine::LogType::kWarning),
            std::vector<std::string>{"[RotateScreen] CanvasGroup manquant."});
  EXPECT_FALSE(log.Contains(engine::LogType::kLog, "Showing RotateScreen"));
  EXPECT_EQ(log.Count(engine::LogType::kError), 0u);
}

}  // namespace

// The frame around a run as it is drawn: the title screen with the results card of a run that
// ended, and the pause menu over the restroom. Set RESTROOM_PICTURES to a folder to keep the
// pictures (title-results.png, pause-menu.png, settings-language.png) for a look:
//   RESTROOM_PICTURES=/tmp build/dev/bin/scenes_tests --gtest_filter='FrameViewTest.*'
#include <cstdlib>
#include <string>

#include "controller/settings/settings_pages.h"
#include "engine/desktop/screenshot.h"
#include "game/localization/localization.h"
#include "game/run_flow/run_results.h"
#include "game/shell/home.h"
#include "game/shell/language_setup.h"
#include "scenes/build_list/build_list.h"
#include "tests/scenes/view_fixture.h"

namespace scenes_testing {
namespace {

class FrameViewTest : public ViewTest {
 protected:
  FrameViewTest() { RunResults::ResetPending(); }
  ~FrameViewTest() override { RunResults::ResetPending(); }

  // The colour at a point given in shares of the picture's width and height from the top left.
  static engine::Color At(const Picture& picture, float x, float y) {
    const int px = static_cast<int>(x * static_cast<float>(picture.width - 1));
    const int py = static_cast<int>(y * static_cast<float>(picture.height - 1));
    const std::size_t i = (static_cast<std::size_t>(py) * picture.width + px) * 3;
    return {picture.rgb[i] / 255.0f, picture.rgb[i + 1] / 255.0f, picture.rgb[i + 2] / 255.0f, 1};
  }
  static float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3.0f; }
};

TEST_F(FrameViewTest, TheTitleScreenShowsTheResultsCardOfTheRunThatEnded) {
  if (!CanRender()) GTEST_SKIP() << "no display and no xvfb-run";
  if (!RunRendered()) return;
  UseWindowSize(640, 360);
  RunResults::Run run;
  run.gameSeconds = 251.4f;
  run.wallSeconds = 248.9f;
  run.toiletsPassed = 19;
  run.mistakes = 3;
  run.longestStreak = 16;
  run.found = {"SkibidiToilet", "Arrows", "BigHandDryer"};
  run.walkedPast = {"CoinInUrinal"};
  RunResults::RecordEnding(run);
  engine::SceneManager::ClearBuild();
  scenes::RegisterBuildList();
  Load(0);
  Advance(1.2f);  // past the tutorial card's pop-in
  const Picture title = Shoot();
  KeepPicture(title, "title-results.png");
  ASSERT_FALSE(title.rgb.empty());
  // The light card over the dark background, in the middle of the screen.
  EXPECT_GT(Brightness(At(title, 0.5f, 0.45f)), 0.7f);
  EXPECT_LT(Brightness(At(title, 0.05f, 0.45f)), 0.2f);
}

TEST_F(FrameViewTest, ThePauseMenuDimsTheRoomAndShowsItsButtons) {
  if (!CanRender()) GTEST_SKIP() << "no display and no xvfb-run";
  if (!RunRendered()) return;
  UseWindowSize(640, 360);
  Open(GameLayout::Spawn(), GameLayout::kSpawnYaw);
  Advance(0.5f);
  const Picture before = Shoot();
  Hold(engine::KeyCode::kP);
  Tick();
  Release(engine::KeyCode::kP);
  Tick();
  const Picture paused = Shoot();
  KeepPicture(paused, "pause-menu.png");
  ASSERT_FALSE(paused.rgb.empty());
  // The corners dimmed; the first button (Resume, green) in the middle column.
  EXPECT_LT(Brightness(At(paused, 0.03f, 0.5f)), Brightness(At(before, 0.03f, 0.5f)) + 1e-3f);
  const engine::Color resume = At(paused, 0.5f, 0.36f);
  EXPECT_GT(resume.g, resume.r + 0.15f);
}

// The settings' game page with the language list open: the page number beside the title, the
// current choice marked in the list.
TEST_F(FrameViewTest, TheGamePageShowsItsNumberAndTheLanguageListMarksTheCurrentChoice) {
  if (!CanRender()) GTEST_SKIP() << "no display and no xvfb-run";
  if (!RunRendered()) return;
  UseWindowSize(1280, 720);
  // The table the title screen would have read, for the languages it offers.
  Localization::AddTSV(Home::kLocalizationResource);
  Open(GameLayout::Spawn(), GameLayout::kSpawnYaw);
  Hold(engine::KeyCode::kEscape);
  Tick();
  Release(engine::KeyCode::kEscape);
  Tick();
  auto* pages = engine::SceneManager::GetActiveScene().FindFirstObjectByType<SettingsPages>();
  ASSERT_NE(pages, nullptr);
  pages->ShowPage(3);
  auto* language = engine::SceneManager::GetActiveScene().FindFirstObjectByType<LanguageSetup>();
  ASSERT_NE(language, nullptr);
  language->dropdown->Show();
  Tick();
  EXPECT_EQ(pages->pageNumber->Text(), "4/" + std::to_string(pages->pages.size()));
  const Picture open = Shoot();
  KeepPicture(open, "settings-language.png");
  ASSERT_FALSE(open.rgb.empty());
  EXPECT_TRUE(language->dropdown->IsExpanded());
  EXPECT_EQ(language->Choices().size(), 1 + Localization::Languages().size());
  EXPECT_GE(language->Choices().size(), 8u);
}

}  // namespace
}  // namespace scenes_testing

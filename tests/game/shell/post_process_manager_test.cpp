// Post-processing runs only at the highest quality level, and follows a change a frame later.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/platform.h"
#include "engine/media/camera.h"
#include "game/shell/post_process_manager.h"
#include "tests/support/engine_test.h"

namespace {

// Checks that PostProcessManager keeps the PostProcessLayer beside it enabled exactly while the
// current quality level is the last of the project's levels. The tests set the level names and the
// level before calling Build, because the layer's state is already checked right after creation,
// with no frame run. Later changes of level reach the layer through the manager's work in a frame,
// which Tick drives.
class PostProcessManagerTest : public testing_support::EngineTest {
 protected:
  void Build() {
    LoadScene("Game", [this](engine::Scene& s) {
      engine::GameObject& camera = s.CreateGameObject("Main Camera");
      camera.AddComponent<engine::Camera>();
      // The layer goes on before the manager, so it is already on the object when the manager is
      // added.
      layer = &camera.AddComponent<engine::PostProcessLayer>();
      manager = &camera.AddComponent<PostProcessManager>();
    });
  }

  engine::PostProcessLayer* layer = nullptr;
  PostProcessManager* manager = nullptr;
};

// The project's levels and the current one -> whether the pass runs.
struct QualityCase {
  std::vector<std::string> levels;
  int level;
  bool on;
};

class PostProcessQualityTest : public PostProcessManagerTest,
                               public ::testing::WithParamInterface<QualityCase> {};

TEST_P(PostProcessQualityTest, RunsOnlyAtTheHighestLevelFromCreationOn) {
  const QualityCase& c = GetParam();
  engine::QualitySettings::SetNames(c.levels);
  engine::QualitySettings::SetQualityLevel(c.level);
  Build();
  // The top index is the count less one: three names give 2, and a lone name gives 0, so a single
  // level counts as the highest.
  EXPECT_EQ(manager->ultraQualityIndex, static_cast<int>(c.levels.size()) - 1);
  EXPECT_EQ(layer->Enabled(), c.on) << "at creation";
  Tick();
  EXPECT_EQ(layer->Enabled(), c.on);
}

// Level 2 is on with three names but off with four, so a fixed index could not pass.
INSTANTIATE_TEST_SUITE_P(
    Levels, PostProcessQualityTest,
    ::testing::Values(QualityCase{{"Low", "Medium", "High"}, 0, false},
                      QualityCase{{"Low", "Medium", "High"}, 1, false},
                      QualityCase{{"Low", "Medium", "High"}, 2, true},
                      QualityCase{{"Only"}, 0, true},
                      QualityCase{{"Low", "Medium", "High", "Ultra"}, 2, false},
                      QualityCase{{"Low", "Medium", "High", "Ultra"}, 3, true}));

TEST_F(PostProcessManagerTest, AChangeOfLevelTakesEffectOnTheNextFrame) {
  engine::QualitySettings::SetNames({"Low", "Medium", "High"});
  engine::QualitySettings::SetQualityLevel(2);
  Build();
  ASSERT_TRUE(layer->Enabled());
  engine::QualitySettings::SetQualityLevel(1);
  EXPECT_TRUE(layer->Enabled()) << "not before the next frame";
  Tick();
  EXPECT_FALSE(layer->Enabled());
  engine::QualitySettings::SetQualityLevel(2);
  Tick();
  EXPECT_TRUE(layer->Enabled());
}

TEST_F(PostProcessManagerTest, SwitchedOffItLeavesTheLayerAloneAndCatchesUpWhenSwitchedOn) {
  engine::QualitySettings::SetNames({"Low", "High"});
  engine::QualitySettings::SetQualityLevel(1);
  Build();
  // While disabled the manager misses the drop to level 0: three frames pass and the layer keeps
  // the state it got at level 1.
  manager->SetEnabled(false);
  engine::QualitySettings::SetQualityLevel(0);
  Tick(3);
  EXPECT_TRUE(layer->Enabled());
  manager->SetEnabled(true);
  EXPECT_FALSE(layer->Enabled()) << "at once, on enabling";
}

}  // namespace

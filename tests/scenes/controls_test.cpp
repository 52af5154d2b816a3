// The controls wired in the game scene: steps sound as the player walks, Escape opens the
// settings panel and the panel holds the player still.
#include "engine/media/audio_source.h"
#include "tests/scenes/game_fixture.h"

namespace scenes_testing {
namespace {

engine::GameObject* Panel() {
  for (const auto& object : engine::SceneManager::GetActiveScene().Objects()) {
    if (object->Name() == "Settings Panel") return object.get();
  }
  return nullptr;
}

}  // namespace

TEST_F(GameTest, WalkingSoundsTheStepsOnThePlayersOwnSource) {
  LoadGame();
  auto* voice = PlayerObject().GetComponent<engine::AudioSource>();
  ASSERT_NE(voice, nullptr);
  int steps = 0;
  Hold(engine::KeyCode::kW);
  for (int i = 0; i < 60; ++i) {
    Tick();
    steps = std::max(steps, voice->PlayingOneShotCount());
  }
  Release(engine::KeyCode::kW);
  EXPECT_GE(steps, 1);
}

TEST_F(GameTest, EscapeOpensTheSettingsAndTheOpenPanelHoldsThePlayerStill) {
  LoadGame();
  engine::GameObject* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->ActiveSelf());
  Hold(engine::KeyCode::kEscape);
  Tick();
  Release(engine::KeyCode::kEscape);
  Tick();
  ASSERT_TRUE(panel->ActiveSelf());
  const engine::Vector3 still = PlayerPosition();
  Hold(engine::KeyCode::kW);
  Tick(30);
  Release(engine::KeyCode::kW);
  EXPECT_LT((PlayerPosition() - still).Magnitude(), 0.01f);
  // Escape again closes it, and the player walks.
  Hold(engine::KeyCode::kEscape);
  Tick();
  Release(engine::KeyCode::kEscape);
  Tick();
  EXPECT_FALSE(panel->ActiveSelf());
  Hold(engine::KeyCode::kW);
  Tick(30);
  Release(engine::KeyCode::kW);
  EXPECT_GT((PlayerPosition() - still).Magnitude(), 0.5f);
}

}  // namespace scenes_testing

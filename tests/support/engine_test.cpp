/*
 * Gives each test a reset engine with a fixed random seed, and resets it again afterwards.
 */
#include "tests/support/engine_test.h"

#include <cmath>

#include "tests/support/process_reset.h"

namespace testing_support {

EngineTest::EngineTest() {
  ResetProcessState();
  engine::Debug::SetConsoleEnabled(false);
  engine::Random::InitState(12345);
  engine::SceneManager::SceneLoaded().Subscribe(
      engine::Event<engine::Scene&>::Callback::Bind(this, &EngineTest::CountLoad));
}

EngineTest::~EngineTest() {
  // An equal callback, bound to the same object and method, must be removed before this object
  // dies.
  engine::SceneManager::SceneLoaded().Unsubscribe(
      engine::Event<engine::Scene&>::Callback::Bind(this, &EngineTest::CountLoad));
  ResetProcessState();
}

engine::Scene& EngineTest::LoadScene(const std::string& name, engine::SceneBuilder builder) {
  engine::SceneManager::AddToBuild(name, std::move(builder));
  engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildIndexOf(name));
  return ActiveScene();
}

void EngineTest::Tick(int frames, float dt) {
  for (int i = 0; i < frames; ++i) runtime.Tick(dt);
}

void EngineTest::Advance(float seconds, float dt) {
  // The small subtraction keeps a quotient such as 60.00001 from rounding up to a 61st frame.
  Tick(static_cast<int>(std::ceil(seconds / dt - 1e-4f)), dt);
}

}  // namespace testing_support

/*
 * Decides whether the game scene plays a run or a practice lap. A request waits in one optional
 * until the title screen calls OnTitleScreen, which moves it through Start into the other, the
 * current lap; with nothing waiting, that call ends practice.
 */
#include "game/run_flow/practice_lap.h"

#include "engine/core/scene_manager.h"
#include "game/anomalies_manager/anomalies_manager.h"
#include "game/context/game_context.h"

namespace {
constexpr const char* kGameScene = "Game";

// The practice lap stays in the class's members; the game context clears it with the rest.
struct PracticeState {};

void ClearPractice(PracticeState&) {
  PracticeLap::Clear();
}

// The comma expression calls Hold for its effect and yields true, so the clearing function is
// registered during static initialisation.
[[maybe_unused]] const bool practiceHeld =
    (GameContext::Process().Hold<PracticeState>(&ClearPractice), true);
}  // namespace

std::optional<std::string> PracticeLap::Parse(std::string_view name) {
  // The empty string is a valid answer, distinct from nullopt, which rejects the name.
  if (name == kNone) return std::string();
  if (AnomaliesManager::ParseAnomalyType(name)) return std::string(name);
  return std::nullopt;
}

std::string PracticeLap::Names() {
  std::string names(kNone);
  for (int i = 0; i < AnomaliesManager::kAnomalyTypeCount; ++i) {
    names += ", ";
    names += AnomaliesManager::AnomalyTypeName(static_cast<AnomaliesManager::AnomalyType>(i));
  }
  return names;
}

void PracticeLap::Start(std::string anomaly) {
  _current = std::move(anomaly);
  _requested.reset();
  engine::SceneManager::LoadScene(kGameScene);
}

bool PracticeLap::OnTitleScreen() {
  if (_requested) {
    Start(std::move(*_requested));
    return true;
  }
  _current.reset();
  return false;
}

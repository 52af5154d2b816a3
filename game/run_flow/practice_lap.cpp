#include "game/run_flow/practice_lap.h"

#include "engine/core/scene_manager.h"
#include "game/anomalies_manager/anomalies_manager.h"

namespace {
constexpr const char* kGameScene = "Game";
}  // namespace

std::optional<std::string> PracticeLap::Parse(std::string_view name) {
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

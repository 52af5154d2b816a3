/*
 * Draws anomalies from a shuffled bag, weighted by difficulty, and switches them on and off
 * through the catalogue's rows. InitializeAnomalies must come first: it builds _anomalyPool, the
 * lasting list with difficulties, from which ResetPool refills _currentPool, the bag that draws
 * use up. A draw and a trigger by name meet in SwitchOn, which records the name, announces it and
 * runs the row's operation. ResetCurrentAnomaly later uses that recorded name to switch it off.
 */
#include "game/anomalies_manager/anomalies_manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/run_events/run_events.h"

namespace {

using AnomalyType = AnomaliesManager::AnomalyType;

// The lottery's progression: the run controller gives the manager nothing about the toilet.
constexpr float kProgression = 0.5f;

// A whole percentage the way the game's traces show it: 0.5 as "50 %", halves away from zero.
std::string FormatPercent(float value) {
  return std::to_string(std::lround(static_cast<double>(value) * 100.0)) + " %";
}

// The dispatch by name found no operation: named, and nothing else happens.
void LogNoOperation(const std::string& operation) {
  engine::Debug::LogError("AnomaliesManager has no switch operation " + operation);
}

}  // namespace

std::string AnomaliesManager::AnomalyData::Name() const {
  return std::string(AnomalyTypeName(type));
}

// The enum value is the row's index, so the catalogue must keep the enum's order. There is no
// range check here: the caller must pass a valid type.
const AnomalyRow& AnomaliesManager::Row(AnomalyType type) {
  return Catalogue()[static_cast<std::size_t>(type)];
}

const AnomalyRow* AnomaliesManager::FindRow(std::string_view name) {
  for (const AnomalyRow& row : Catalogue()) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

std::string_view AnomaliesManager::AnomalyTypeName(AnomalyType type) {
  // As an unsigned index a negative value becomes huge, so the single comparison below rejects
  // both ends of the range; such a type gets an empty name.
  const auto index = static_cast<std::size_t>(type);
  return index < static_cast<std::size_t>(kAnomalyTypeCount) ? Catalogue()[index].name
                                                             : std::string_view{};
}

std::optional<AnomaliesManager::AnomalyType> AnomaliesManager::ParseAnomalyType(
    std::string_view name) {
  // Rows past the types (messages that are no anomaly) have a name but no type.
  const AnomalyRow* row = FindRow(name);
  // The row's distance from the start of the catalogue is its type. An unknown name is given
  // kAnomalyTypeCount, so it fails the same test as a row past the types.
  const auto index = row ? row - Catalogue().data() : kAnomalyTypeCount;
  if (index >= kAnomalyTypeCount) return std::nullopt;
  return static_cast<AnomalyType>(index);
}

bool AnomaliesManager::IsPooled(AnomalyType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < static_cast<std::size_t>(kAnomalyTypeCount) && Catalogue()[index].Pooled();
}

// Maps difficulty 1 to 10 onto 0 to 1 and favours what lies close to the progression. At
// progression 0.5, difficulty 5 gives point 0.444, closeness 0.944 and weight about 0.84, while
// difficulty 1 gives 0.5 cubed, 0.125. The floor of 0.1 keeps the far end drawable: at progression
// 0, difficulty 10 would otherwise weigh 0.
float AnomaliesManager::DifficultyWeight(float progression, int difficulty) {
  const float point = static_cast<float>(difficulty - 1) / 9.0f;
  const float closeness = 1.0f - std::fabs(progression - point);
  // The cube is taken in double and rounded once to single precision.
  const auto cube = static_cast<float>(std::pow(static_cast<double>(closeness), 3.0));
  return std::max(cube, 0.1f);
}

void AnomaliesManager::InitializeAnomalies() {
  _anomalyPool.clear();
  for (int i = 0; i < kAnomalyTypeCount; ++i) {
    const AnomalyType type = static_cast<AnomalyType>(i);
    if (IsPooled(type)) _anomalyPool.emplace_back(type, Row(type).difficulty);
  }
  engine::Debug::Log(std::to_string(_anomalyPool.size()) +
                     " anomalies initialized with difficulty weighting.");
  // The pool has to be filled by now, because this reset walks it to find what to switch off.
  ResetAllAnomalies();
  ResetPool();
}

void AnomaliesManager::ResetPool() {
  _currentPool.clear();
  for (const AnomalyData& record : _anomalyPool) _currentPool.push_back(record.type);
  const int count = static_cast<int>(_currentPool.size());
  for (int i = 0; i < count; ++i) {
    // Each place swaps with itself or a later one, which shuffles the bag in one pass. The upper
    // bound must be exclusive, as j is used as an index.
    const int j = engine::Random::Range(i, count);
    std::swap(_currentPool[static_cast<std::size_t>(i)], _currentPool[static_cast<std::size_t>(j)]);
  }
  ApplyLeftOut();
}

// Filters the present bag at once and again at each refill. It can only take types out: one
// dropped from the list comes back with the next ResetPool.
void AnomaliesManager::LeaveOut(std::vector<AnomalyType> types) {
  _leftOut = std::move(types);
  ApplyLeftOut();
}

void AnomaliesManager::ApplyLeftOut() {
  if (_leftOut.empty()) return;
  std::vector<AnomalyType> fresh;
  for (AnomalyType type : _currentPool) {
    if (std::find(_leftOut.begin(), _leftOut.end(), type) == _leftOut.end()) fresh.push_back(type);
  }
  // When the filter would leave nothing, the bag is kept as it was, so that leaving out found
  // anomalies cannot by itself end the draws.
  if (fresh.empty()) {
    engine::Debug::Log("Every anomaly has been found: the whole pool is in the bag");
    return;
  }
  engine::Debug::Log("Left out of the bag, found before: " +
                     std::to_string(_currentPool.size() - fresh.size()));
  _currentPool = std::move(fresh);
}

void AnomaliesManager::TriggerRandomAnomaly() {
  if (_currentPool.empty()) {
    engine::Debug::Log("Plus d'anomalies dans le sac !");
    return;
  }
  const AnomalyType selected = SelectWeightedAnomaly(kProgression);
  // The selected type always comes from the bag, so the find succeeds. Removing it means it is not
  // drawn again until the bag is refilled.
  _currentPool.erase(std::find(_currentPool.begin(), _currentPool.end(), selected));
  SwitchOn(std::string(AnomalyTypeName(selected)), true);
}

// The bag must not be empty, since the fallback below reads its front; TriggerRandomAnomaly checks
// this first.
AnomaliesManager::AnomalyType AnomaliesManager::SelectWeightedAnomaly(float progression) {
  std::vector<const AnomalyData*> candidates;
  for (AnomalyType type : _currentPool) {
    const auto record = std::find_if(_anomalyPool.begin(), _anomalyPool.end(),
                                     [type](const AnomalyData& r) { return r.type == type; });
    if (record != _anomalyPool.end()) candidates.push_back(&*record);
  }
  if (candidates.empty()) {
    engine::Debug::LogWarning("No available anomalies found!");
    return _currentPool.front();
  }

  std::vector<float> weights;
  weights.reserve(candidates.size());
  double exactTotal = 0.0;
  for (const AnomalyData* candidate : candidates) {
    weights.push_back(DifficultyWeight(progression, candidate->difficulty));
    exactTotal += static_cast<double>(weights.back());
  }
  const auto total = static_cast<float>(exactTotal);
  const float r = engine::Random::Range(0.0f, total);

  // The single-precision running sum can end below the double-precision total; r then falls past
  // every candidate and the first one is taken, without the trace.
  float runningSum = 0.0f;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    runningSum += weights[i];
    // The weights lie end to end and r falls into one of them. With weights 0.125 and 0.84 and r
    // at 0.5, the first sum is too small and the second, 0.965, selects the second candidate.
    if (r <= runningSum) {
      const AnomalyData& selected = *candidates[i];
      engine::Debug::Log("<color=cyan>[Difficulty System] Progression: " +
                         FormatPercent(progression) + ", Selected: " + selected.Name() +
                         " (Difficulty: " + std::to_string(selected.difficulty) + "/10)</color>");
      return selected.type;
    }
  }
  return candidates.front()->type;
}

void AnomaliesManager::TriggerAnomaly(const std::string& anomalyName) {
  SwitchOn(anomalyName, false);
}

void AnomaliesManager::SwitchOn(const std::string& anomalyName, bool drawn) {
  _currentAnomaly = anomalyName;
  _anomalyOn = anomalyName;
  engine::Debug::Log("<color=green>Triggering anomaly: " + anomalyName + "</color>");
  // Listeners hear of the anomaly before its props change, and also when the name turns out to
  // have no row.
  RunEvents::anomalySwitched.Invoke({anomalyName, true, drawn});
  if (!Switch(anomalyName, true)) LogNoOperation("Anomaly" + anomalyName);
}

void AnomaliesManager::ResetCurrentAnomaly() {
  // _currentAnomaly is kept after the reset, so a second call resets the props again, whereas
  // _anomalyOn is cleared and the switch-off is announced once.
  if (!_currentAnomaly.empty()) ResetAnomaly(_currentAnomaly);
  if (_anomalyOn.empty()) return;
  const std::string off = std::move(_anomalyOn);
  // Cleared before the event goes out, so a listener that calls back into this method does not
  // announce the same switch-off again.
  _anomalyOn.clear();
  RunEvents::anomalySwitched.Invoke({off, false, false});
}

void AnomaliesManager::ResetAllAnomalies() {
  for (const AnomalyData& record : _anomalyPool) ResetAnomaly(record.Name());
  // The mark is dropped without an event, so a later ResetCurrentAnomaly announces nothing for an
  // anomaly ended here.
  _anomalyOn.clear();
}

void AnomaliesManager::ResetAnomaly(const std::string& anomalyName) {
  if (!Switch(anomalyName, false)) LogNoOperation("ResetAnomaly" + anomalyName);
}

bool AnomaliesManager::Switch(std::string_view name, bool on) {
  const AnomalyRow* row = FindRow(name);
  if (!row) return false;
  // A fault in one switch (a prop missing a reference of its own) ends that switch only, as a
  // fault in any engine step does; the run controller's step goes on.
  engine::CallGuarded(*this, on ? "a switch-on" : "a switch-off",
                      [&] { (on ? row->switchOn : row->switchOff)(*this); });
  // True means that the name has a row, even if its operation was cut short by a fault; callers
  // log a missing operation on false alone.
  return true;
}

bool AnomaliesManager::RunSwitchOperation(std::string_view operation) {
  constexpr std::string_view kOn = "Anomaly";
  constexpr std::string_view kOff = "ResetAnomaly";
  // "ResetAnomalyX" switches X off and "AnomalyX" switches it on. Neither prefix begins the other,
  // so the order of the two tests does not matter. An unknown X gives false, like an unknown
  // prefix.
  if (operation.starts_with(kOff)) return Switch(operation.substr(kOff.size()), false);
  if (operation.starts_with(kOn)) return Switch(operation.substr(kOn.size()), true);
  return false;
}

std::vector<std::string> AnomaliesManager::SwitchOperationNames() {
  std::vector<std::string> names;
  // Covers the rows past the types too, and each name built here is one that RunSwitchOperation
  // resolves.
  for (const AnomalyRow& row : Catalogue()) {
    names.push_back("Anomaly" + std::string(row.name));
    names.push_back("ResetAnomaly" + std::string(row.name));
  }
  return names;
}

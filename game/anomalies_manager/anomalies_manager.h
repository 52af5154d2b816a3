#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/message_table.h"

// Every anomaly, in the order of its AnomalyType value: X(member, pool difficulty). The member
// name is the anomaly's name everywhere (switch operations, forcing options, logs); a difficulty
// of 0 keeps the anomaly out of the pool, so only an explicit TriggerAnomaly shows it.
#define RESTROOM_ANOMALY_TYPES(X) \
  X(Arrows, 1)                    \
  X(DoublePoo, 1)                 \
  X(Flamethrower, 1)              \
  X(Trashes, 1)                   \
  X(SquidGame, 1)                 \
  X(PenisArrows, 1)               \
  X(SecurityCamera, 2)            \
  X(SkibidiToilet, 2)             \
  X(NPCHidden, 3)                 \
  X(ToiletSuctionCup, 3)          \
  X(MessageNoAnomaly, 3)          \
  X(MessageDryYourHands, 3)       \
  X(Diarrhea, 3)                  \
  X(Ad01, 3)                      \
  X(Ad02, 3)                      \
  X(Ad03, 3)                      \
  X(CoinInUrinal, 4)              \
  X(ToiletPaperOnNPC, 5)          \
  X(QRCode, 5)                    \
  X(HeadInToilet, 5)              \
  X(InfinitePee, 5)               \
  X(FireSprinklerSystem, 5)       \
  X(CloneInToilet, 6)             \
  X(ToiletPanel, 6)               \
  X(BigHandDryer, 6)              \
  X(BigToiletPapers, 6)           \
  X(PTDoor, 6)                    \
  X(PooInMirror, 0)               \
  X(TralaleroTralala, 7)          \
  X(Soap, 8)                      \
  X(PooInUrinal, 8)               \
  X(TungTungTungSahur, 8)         \
  X(HoleInToilet, 8)              \
  X(PooOnSwitch, 8)               \
  X(MiddleFinger, 8)

// The anomaly catalogue of the game scene: the pool of anomalies with their difficulties, the bag
// of those not yet drawn in this scene, and the lottery that draws from the bag by difficulty.
// Anomalies are switched on and off by name: anomaly N by this object's operations
// "Anomaly" + N and "ResetAnomaly" + N, listed in kSwitchOperations.
class AnomaliesManager : public engine::Behaviour {
 public:
  enum class AnomalyType : std::int32_t {
#define RESTROOM_ANOMALY_MEMBER(name, difficulty) name,
    RESTROOM_ANOMALY_TYPES(RESTROOM_ANOMALY_MEMBER)
#undef RESTROOM_ANOMALY_MEMBER
  };

  // One record of the pool.
  class AnomalyData {
   public:
    AnomalyData() = default;
    AnomalyData(AnomalyType type, int difficulty) : type(type), difficulty(difficulty) {}

    // The member name of type.
    std::string Name() const;

    AnomalyType type = AnomalyType::Arrows;
    // 1 (easiest) to 10 (hardest).
    int difficulty = 5;
  };

  static constexpr int kAnomalyTypeCount = 0
#define RESTROOM_ANOMALY_COUNT(name, difficulty) +1
      RESTROOM_ANOMALY_TYPES(RESTROOM_ANOMALY_COUNT)
#undef RESTROOM_ANOMALY_COUNT
      ;

  // Member names both ways. Names are case-sensitive; an unknown name gives nullopt.
  static std::string_view AnomalyTypeName(AnomalyType type);
  static std::optional<AnomalyType> ParseAnomalyType(std::string_view name);

  // The lottery weight of a difficulty at a progression in 0..1, in single precision: highest
  // where the progression meets the difficulty's point on the scale, falling off cubically, never
  // below 0.1.
  static float DifficultyWeight(float progression, int difficulty);

  // Builds the pool, switches every pooled anomaly off and refills the bag.
  void InitializeAnomalies();
  // Refills the bag with the pool's types and shuffles it.
  void ResetPool();
  // Draws one anomaly from the bag by weight and switches it on; logs instead when the bag is
  // empty.
  void TriggerRandomAnomaly();
  // Switches the named anomaly on; does not touch the bag.
  void TriggerAnomaly(const std::string& anomalyName);
  // Switches the last anomaly passed to TriggerAnomaly off again, as often as it is called.
  void ResetCurrentAnomaly();
  void ResetAllAnomalies();

  bool ReceiveMessage(std::string_view name) override;

  // The bag: the types not yet drawn in this scene. Whatever it holds is replaced by
  // InitializeAnomalies.
  std::vector<AnomalyType> _currentPool;

 private:
  AnomalyType SelectWeightedAnomaly(float progression);
  void ResetAnomaly(const std::string& anomalyName);

  // The switch operations of every anomaly, by their names.
  static const engine::MessageTable<AnomaliesManager> kSwitchOperations;

  std::string _currentAnomaly;
  std::vector<AnomalyData> _anomalyPool;
};

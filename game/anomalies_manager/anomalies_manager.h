#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/media/audio_source.h"
#include "engine/media/material.h"
#include "engine/media/renderer.h"
#include "engine/ui/text.h"

class BigHandDryer;
class BigToiletPapers;
class CoinInUrinal;
class FireSprinklerSystem;
class Flamethrower;
class Trashes;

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

// Every switch pair, in table order: the members, then the two without one.
#define RESTROOM_ANOMALY_SWITCHES(X) \
  X(Arrows)                          \
  X(DoublePoo)                       \
  X(Flamethrower)                    \
  X(Trashes)                         \
  X(SquidGame)                       \
  X(PenisArrows)                     \
  X(SecurityCamera)                  \
  X(SkibidiToilet)                   \
  X(NPCHidden)                       \
  X(ToiletSuctionCup)                \
  X(MessageNoAnomaly)                \
  X(MessageDryYourHands)             \
  X(Diarrhea)                        \
  X(Ad01)                            \
  X(Ad02)                            \
  X(Ad03)                            \
  X(CoinInUrinal)                    \
  X(ToiletPaperOnNPC)                \
  X(QRCode)                          \
  X(HeadInToilet)                    \
  X(InfinitePee)                     \
  X(FireSprinklerSystem)             \
  X(CloneInToilet)                   \
  X(ToiletPanel)                     \
  X(BigHandDryer)                    \
  X(BigToiletPapers)                 \
  X(PTDoor)                          \
  X(PooInMirror)                     \
  X(TralaleroTralala)                \
  X(Soap)                            \
  X(PooInUrinal)                     \
  X(TungTungTungSahur)               \
  X(HoleInToilet)                    \
  X(PooOnSwitch)                     \
  X(MiddleFinger)                    \
  X(MessageGreatGame)                \
  X(NpcPee)

// The anomaly catalogue of the game scene: the pool of anomalies with their difficulties, the bag
// of those not yet drawn in this scene, and the lottery that draws from the bag by difficulty.
// Anomalies are switched on and off by name: anomaly N by this object's operations
// "Anomaly" + N and "ResetAnomaly" + N, listed in kSwitchOperations: 37 pairs, one per member and
// two for the messages without one (MessageGreatGame, NpcPee). Each switch-off leaves the normal
// room however often it runs, also for an anomaly that is off.
class AnomaliesManager : public engine::ScriptBehaviour {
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
  // Whether the lottery draws the anomaly (a pool difficulty above 0); the others are only
  // switched on by name.
  static bool IsPooled(AnomalyType type);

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
  // The anomaly switched on now, empty while the room is normal: set by TriggerAnomaly and
  // cleared by ResetCurrentAnomaly (which keeps the last name itself to switch it off again) and
  // by ResetAllAnomalies.
  const std::string& AnomalyOn() const {
    return _anomalyOn;
  }
  void ResetAllAnomalies();

  bool ReceiveMessage(std::string_view name) override;
  // Every switch operation name, in table order.
  static std::vector<std::string_view> SwitchOperationNames();

  // The bag: the types not yet drawn in this scene. Whatever it holds is replaced by
  // InitializeAnomalies.
  std::vector<AnomalyType> _currentPool;

  // The scene's objects that the anomalies switch, set by the scene. "object" fields are shown
  // and hidden; props are armed and reset through their own operations.
  engine::Ref<engine::GameObject> _toiletSuctionCup;
  engine::Ref<engine::GameObject> _qrCode;
  // The big message text; the normal room shows "message_default".
  engine::Ref<engine::TextLabel> _bigMessage;
  engine::Ref<engine::GameObject> _toiletPaperOnNPC;
  engine::Ref<engine::GameObject> _soap;
  engine::Ref<engine::GameObject> _soapDrop;
  // Carries a collider (its trigger volume) and a SkibidiToilet.
  engine::Ref<engine::GameObject> _skibidiToilet;
  engine::Ref<CoinInUrinal> _coinInUrinal;
  // Carries an InfinitePee.
  engine::Ref<engine::GameObject> _infinitePee;
  // Carries a Diarrhea.
  engine::Ref<engine::GameObject> _diarrhea;
  engine::Ref<engine::GameObject> _headInToiet;
  engine::Ref<engine::GameObject> _toiletPanel;
  engine::Ref<engine::GameObject> _npcClone1;
  engine::Ref<engine::GameObject> _npcClone2;
  // Shown in the normal room.
  engine::Ref<engine::GameObject> _npcPee;
  // Carries the NPCHidden that spawns the hidden character; itself stays off.
  engine::Ref<engine::GameObject> _npcHidden;
  engine::Ref<engine::GameObject> _holeInToilet;
  engine::Ref<Flamethrower> _flamethrower;
  engine::Ref<BigHandDryer> _bigHandDryer;
  // Its object carries the spill's trigger volume.
  engine::Ref<Trashes> _trashes;
  engine::Ref<engine::GameObject> _securityCamera;
  engine::Ref<engine::SkinnedMeshRenderer> _npcHead;
  engine::Ref<engine::GameObject> _arrows;
  engine::Ref<engine::GameObject> _penisArrows;
  // The walking character's meshes and their normal and squid-game looks, index by index.
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> _npcMeshRenderer;
  std::vector<engine::MaterialPtr> _npcMaterials;
  std::vector<engine::MaterialPtr> _squidGameMaterials;
  engine::Ref<engine::AudioSource> _squidGameKazoo;
  engine::Ref<engine::MeshRenderer> _ad01;
  engine::Ref<engine::MeshRenderer> _ad02;
  engine::Ref<engine::MeshRenderer> _ad03;
  engine::MaterialPtr _originalAdMaterial01;
  engine::MaterialPtr _originalAdMaterial02;
  engine::MaterialPtr _originalAdMaterial03;
  engine::MaterialPtr _anomalyAdMaterial01;
  engine::MaterialPtr _anomalyAdMaterial02;
  engine::MaterialPtr _anomalyAdMaterial03;
  engine::Ref<BigToiletPapers> _bigToiletPapers;
  engine::Ref<FireSprinklerSystem> _fireSprinklerSystem;
  // Each with an animator.
  engine::Ref<engine::GameObject> _poo01;
  engine::Ref<engine::GameObject> _poo02;
  engine::Ref<engine::GameObject> _tungTungTungSahur;
  engine::Ref<engine::GameObject> _pooInUrinal;
  engine::Ref<engine::GameObject> _mirror;
  engine::Ref<engine::GameObject> _pooInMirror;
  // Carries a PTDoor.
  engine::Ref<engine::GameObject> _ptDoor;
  // Carries the anomaly's TralaleroTralala; the start-up reset switches it off for good.
  engine::Ref<engine::GameObject> _tralaleroTralala;
  engine::Ref<engine::GameObject> _pooOnSwitch;
  engine::Ref<engine::GameObject> _middleFinger;

 private:
#define RESTROOM_SWITCH_DECLARATIONS(N) \
  void Anomaly##N();                    \
  void ResetAnomaly##N();
  RESTROOM_ANOMALY_SWITCHES(RESTROOM_SWITCH_DECLARATIONS)
#undef RESTROOM_SWITCH_DECLARATIONS

  // Shows or hides a referenced object; an unset one is logged and the row goes on.
  void SetActive(const engine::Ref<engine::GameObject>& object, bool active,
                 std::string_view field);
  template <class T>
  T* Checked(const engine::Ref<T>& reference, std::string_view field) const;
  template <class T>
  T* PropOn(const engine::Ref<engine::GameObject>& object, std::string_view field) const;
  void SetMessage(std::string text);

  AnomalyType SelectWeightedAnomaly(float progression);
  // TriggerAnomaly's work, told as drawn by the lottery or forced by name.
  void SwitchOn(const std::string& anomalyName, bool drawn);
  void ResetAnomaly(const std::string& anomalyName);

  // The switch operations of every anomaly, by their names.
  static const engine::MessageTable<AnomaliesManager> kSwitchOperations;

  std::string _currentAnomaly;
  std::vector<AnomalyData> _anomalyPool;
  std::string _anomalyOn;
};

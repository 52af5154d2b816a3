#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/media/audio_source.h"
#include "engine/media/material.h"
#include "engine/media/renderer.h"
#include "engine/ui/text.h"
#include "game/anomalies_manager/anomaly_catalogue.h"

class BigHandDryer;
class BigToiletPapers;
class CoinInUrinal;
class FireSprinklerSystem;
class Flamethrower;
class Trashes;

// The anomaly catalogue of the game scene: the pool of anomalies with their difficulties, the bag
// of those not yet drawn in this scene, and the lottery that draws from the bag by difficulty.
// Anomalies are switched on and off by name: anomaly N by the operations "Anomaly" + N and
// "ResetAnomaly" + N of its row in the catalogue (anomaly_catalogue.cpp): 37 pairs, one per member
// and two for the messages without one (MessageGreatGame, NpcPee). Each switch-off leaves the
// normal room however often it runs, also for an anomaly that is off.
class AnomaliesManager : public engine::ScriptBehaviour {
 public:
  using AnomalyType = ::AnomalyType;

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

  static constexpr int kAnomalyTypeCount = ::kAnomalyTypeCount;

  // Every row of the catalogue: the members in value order, then the switch pairs without one.
  static std::span<const AnomalyRow> Catalogue();
  // The row of a member, and the row named `name` (null for a name the catalogue lacks).
  static const AnomalyRow& Row(AnomalyType type);
  static const AnomalyRow* FindRow(std::string_view name);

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
  // Refills the bag with the pool's types and shuffles it, then takes out the types left out
  // (LeaveOut), unless that would empty it.
  void ResetPool();
  // Types the bag leaves out from now on, at every refill ("Skip anomalies I have found"); the
  // bag as it is loses them now.
  void LeaveOut(std::vector<AnomalyType> types);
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
  const std::string& AnomalyOn() const { return _anomalyOn; }
  void ResetAllAnomalies();

  // Runs the switch operation of that name ("Anomaly" + N or "ResetAnomaly" + N); false, with
  // nothing done, when the catalogue has none.
  bool RunSwitchOperation(std::string_view operation);
  // Every switch operation name, in table order.
  static std::vector<std::string> SwitchOperationNames();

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

 protected:
  // The switch-on or switch-off of the anomaly `name` from its catalogue row; false when there is
  // no row by that name. A test's stand-in for the switch table overrides it.
  virtual bool Switch(std::string_view name, bool on);

 private:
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
  // Takes the left-out types out of the bag, unless none would stay.
  void ApplyLeftOut();

  std::string _currentAnomaly;
  std::vector<AnomalyData> _anomalyPool;
  std::string _anomalyOn;
  std::vector<AnomalyType> _leftOut;
};

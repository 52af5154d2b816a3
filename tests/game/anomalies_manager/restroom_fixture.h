#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/script_behaviour.h"
#include "engine/media/audio_clip.h"
#include "engine/media/material.h"
#include "game/anomalies/anomaly_tutorial.h"
#include "game/anomalies_manager/anomalies_manager.h"

class BigHandDryer;
class BigToiletPapers;
class CoinInUrinal;
class Diarrhea;
class FireSprinklerSystem;
class Flamethrower;
class InfinitePee;
class MiddleFinger;
class NPCHidden;
class PTDoor;
class SkibidiToilet;
class TralaleroTralala;
class Trashes;
class TungTungTungSahur;
class Soap;
class HandDryer;

namespace anomalies_testing {

// Stands in for the run controller: counts the tutorial hints the props ask for.
class RunControllerStub : public engine::ScriptBehaviour, public AnomalyTutorial {
 public:
  void TutoAnomalyDetected() override { ++hints; }
  int hints = 0;
};

// A silent clip of that length.
engine::AudioClipPtr Clip(const std::string& name, float seconds);

// The texts of the big message, in a table of their own so that no lookup warns.
class MessageTexts {
 public:
  MessageTexts();
  ~MessageTexts();
  static constexpr const char* kDefault = "Please keep this restroom clean.";
  static constexpr const char* kNoAnomaly = "Nothing odd here, walk on.";
  static constexpr const char* kDryYourHands = "Dry your hands on your trousers.";
  static constexpr const char* kGreatGame = "Five stars, or else.";

 private:
  std::filesystem::path _root;
};

// The manager, keeping the names of the switch operations it runs in call order once told to
// record (and the names it finds no row for, too).
class RecordingManager : public AnomaliesManager {
 public:
  bool recording = false;
  std::vector<std::string> calls;

 protected:
  bool Switch(std::string_view name, bool on) override {
    if (recording) calls.push_back((on ? "Anomaly" : "ResetAnomaly") + std::string(name));
    return AnomaliesManager::Switch(name, on);
  }
};

// Every object that the switch table touches, built as a scene builder would, in the state of
// the normal room, and wired into the manager: each reference set, each prop with the components
// it uses. Built inside a scene builder, so every prop wakes with its references already set.
struct Restroom {
  void Build(engine::Scene& scene);

  engine::GameObject* managerObject = nullptr;
  RecordingManager* manager = nullptr;
  RunControllerStub* runController = nullptr;

  // The props and the pieces the tests look at.
  SkibidiToilet* skibidi = nullptr;
  CoinInUrinal* coin = nullptr;
  InfinitePee* pee = nullptr;
  Diarrhea* diarrhea = nullptr;
  NPCHidden* npcHidden = nullptr;
  Flamethrower* flamethrower = nullptr;
  BigHandDryer* bigHandDryer = nullptr;
  HandDryer* bigHandDryerSound = nullptr;
  Trashes* trashes = nullptr;
  BigToiletPapers* toiletPapers = nullptr;
  FireSprinklerSystem* sprinkler = nullptr;
  PTDoor* ptDoor = nullptr;
  TralaleroTralala* tralalero = nullptr;
  // The shark's own prop, which carries the song's trigger volume.
  TralaleroTralala* sharkVolume = nullptr;
  TungTungTungSahur* tung = nullptr;
  MiddleFinger* middleFinger = nullptr;
  Soap* soap = nullptr;
  engine::AudioSource* kazoo = nullptr;
  engine::Transform* trashContainer = nullptr;

  std::vector<engine::MaterialPtr> npcLooks;
  std::vector<engine::MaterialPtr> squidLooks;
  engine::MaterialPtr originalAds[3];
  engine::MaterialPtr anomalyAds[3];
};

// What the player could see of the room and what keeps running in it, by object path: active
// flags, poses, enabled colliders and rigid bodies of every object; sounds, emitters, renderers,
// materials, lights and texts of the active ones; the live tweens and delayed calls. Two equal
// snapshots are the same room.
std::map<std::string, std::string> Snapshot(const engine::Scene& scene);

// The entries that differ, as "key: before -> after", for a readable failure.
std::vector<std::string> Differences(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after);

}  // namespace anomalies_testing

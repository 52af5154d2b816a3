#pragma once

#include "engine/core/scene.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "game/anomalies_manager/anomalies_manager.h"
#include "scenes/game/cast.h"
#include "scenes/game/restroom.h"
#include "scenes/kit/sounds.h"

// What an anomaly's builder works with: it builds the anomaly's objects, props, trigger volumes,
// materials and sounds under `root` and sets the references of the manager that switch them.
struct AnomalyBuild {
  engine::Scene& scene;
  engine::Transform* root;
  const Restroom& restroom;
  const Cast& cast;
  AnomaliesManager& manager;
  const kit::SoundBank& sounds;
};

using AnomalyBuilder = void (*)(const AnomalyBuild&);

// A trigger volume from the floor to the ceiling, `size` across, centred `offset` from the object.
engine::BoxCollider& RoomTrigger(engine::GameObject& object, engine::Vector2 size,
                                 engine::Vector3 offset, const char* tag);

// Colours more than one anomaly wears.
namespace anomaly_colors {
inline constexpr engine::Color kRed{0.9f, 0.1f, 0.1f, 1};
inline constexpr engine::Color kBrown{0.4f, 0.24f, 0.1f, 1};
inline constexpr engine::Color kWhite{0.97f, 0.97f, 0.95f, 1};
}  // namespace anomaly_colors

// The anomalies the walker wears are his children, made with him: BuildCast calls these where
// it dresses him, and the anomalies' builders below only hand them to the manager.
void DressForSquidGame(engine::Scene& scene, Cast& cast);
void DressWithToiletPaper(engine::Scene& scene, Cast& cast);
void DressWithSecurityCamera(engine::Scene& scene, Cast& cast);

// One builder per anomaly, each in its own file of this folder, named after the anomaly.
void BuildArrows(const AnomalyBuild& b);
void BuildDoublePoo(const AnomalyBuild& b);
void BuildFlamethrower(const AnomalyBuild& b);
void BuildTrashes(const AnomalyBuild& b);
void BuildSquidGame(const AnomalyBuild& b);
void BuildPenisArrows(const AnomalyBuild& b);
void BuildSecurityCamera(const AnomalyBuild& b);
void BuildSkibidiToilet(const AnomalyBuild& b);
void BuildNPCHidden(const AnomalyBuild& b);
void BuildToiletSuctionCup(const AnomalyBuild& b);
void BuildMessageNoAnomaly(const AnomalyBuild& b);
void BuildMessageDryYourHands(const AnomalyBuild& b);
void BuildDiarrhea(const AnomalyBuild& b);
void BuildAd01(const AnomalyBuild& b);
void BuildAd02(const AnomalyBuild& b);
void BuildAd03(const AnomalyBuild& b);
void BuildCoinInUrinal(const AnomalyBuild& b);
void BuildToiletPaperOnNPC(const AnomalyBuild& b);
void BuildQRCode(const AnomalyBuild& b);
void BuildHeadInToilet(const AnomalyBuild& b);
void BuildInfinitePee(const AnomalyBuild& b);
void BuildFireSprinklerSystem(const AnomalyBuild& b);
void BuildCloneInToilet(const AnomalyBuild& b);
void BuildToiletPanel(const AnomalyBuild& b);
void BuildBigHandDryer(const AnomalyBuild& b);
void BuildBigToiletPapers(const AnomalyBuild& b);
void BuildPTDoor(const AnomalyBuild& b);
void BuildPooInMirror(const AnomalyBuild& b);
void BuildTralaleroTralala(const AnomalyBuild& b);
void BuildSoap(const AnomalyBuild& b);
void BuildPooInUrinal(const AnomalyBuild& b);
void BuildTungTungTungSahur(const AnomalyBuild& b);
void BuildHoleInToilet(const AnomalyBuild& b);
void BuildPooOnSwitch(const AnomalyBuild& b);
void BuildMiddleFinger(const AnomalyBuild& b);

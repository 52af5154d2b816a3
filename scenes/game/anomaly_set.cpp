#include "scenes/game/anomaly_set.h"

#include <iterator>

#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/shapes.h"

namespace {

// In the order their objects are made: the order of a scene's objects is part of a seeded run's
// state, so a new anomaly goes at the end. The walker's anomalies are made with him (BuildCast);
// theirs only hand them to the manager.
constexpr AnomalyBuilder kBuilders[] = {
    BuildArrows,
    BuildPenisArrows,
    BuildDoublePoo,
    BuildFlamethrower,
    BuildTrashes,
    BuildSquidGame,
    BuildSecurityCamera,
    BuildToiletPaperOnNPC,
    BuildSkibidiToilet,
    BuildNPCHidden,
    BuildToiletSuctionCup,
    BuildMessageNoAnomaly,
    BuildMessageDryYourHands,
    BuildDiarrhea,
    BuildAd01,
    BuildAd02,
    BuildAd03,
    BuildCoinInUrinal,
    BuildQRCode,
    BuildHeadInToilet,
    BuildInfinitePee,
    BuildFireSprinklerSystem,
    BuildCloneInToilet,
    BuildToiletPanel,
    BuildBigHandDryer,
    BuildBigToiletPapers,
    BuildPTDoor,
    BuildPooInMirror,
    BuildTralaleroTralala,
    BuildSoap,
    BuildPooInUrinal,
    BuildTungTungTungSahur,
    BuildHoleInToilet,
    BuildPooOnSwitch,
    BuildMiddleFinger,
};
static_assert(std::size(kBuilders) == AnomaliesManager::kAnomalyTypeCount,
              "every anomaly has its builder");

}  // namespace

void BuildAnomalies(engine::Scene& scene, const Restroom& restroom, const Cast& cast,
                    AnomaliesManager& manager) {
  engine::GameObject& root = kit::Group(scene, "Anomalies", &restroom.root->transform());
  const AnomalyBuild build{scene, &root.transform(), restroom, cast, manager, kit::Sounds()};
  for (AnomalyBuilder builder : kBuilders) builder(build);
}

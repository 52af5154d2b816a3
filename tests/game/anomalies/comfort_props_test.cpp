// "No jump scares": the props still play their show, without the jolt of a vibration.

#include "controller/settings/comfort_setup.h"
#include "engine/core/platform.h"
#include "engine/storage/player_prefs.h"
#include "game/anomalies/anomaly_tutorial.h"
#include "game/anomalies/trashes.h"
#include "tests/game/anomalies/props_fixture.h"

namespace props_testing {
namespace {

using engine::GameObject;

class TutorialStub : public engine::ScriptBehaviour, public AnomalyTutorial {
 public:
  void TutoAnomalyDetected() override {}
};

class NoJumpScaresTest : public PropTest {
 protected:
  NoJumpScaresTest() {
    Build([this](engine::Scene& scene) {
      Make(scene, "GameManager").AddComponent<TutorialStub>();
      GameObject& object = Make(scene, "Bin");
      audio = &Audio(object, 1.0f);
      prop = &object.AddComponent<Trashes>();
      prop->_template = {"Trash", [](GameObject& root) { root.SetTag("Trash"); }};
      prop->_container = Make(scene, "Container").transform();
    });
  }
  ~NoJumpScaresTest() override { ComfortSetup::ResetCurrent(); }
  Trashes* prop = nullptr;
  engine::AudioSource* audio = nullptr;
};

TEST_F(NoJumpScaresTest, TheShowPlaysWithoutVibrating) {
  engine::PlayerPrefs::SetInt("noJumpScaresComfortSetup", 1);
  ComfortSetup::ApplySaved();
  prop->Spawn10Trashes();
  EXPECT_TRUE(audio->IsPlaying());
  EXPECT_EQ(engine::Handheld::VibrationCount(), 0);

  engine::PlayerPrefs::SetInt("noJumpScaresComfortSetup", 0);
  ComfortSetup::ApplySaved();
  prop->Spawn10Trashes();
  EXPECT_EQ(engine::Handheld::VibrationCount(), 1);
}

}  // namespace
}  // namespace props_testing

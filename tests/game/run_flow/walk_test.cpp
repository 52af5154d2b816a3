// The player walks through the real trigger volumes with simulated keys: the right and wrong
// choices at both exits, the end at the last toilet, the ending, game over and the marathon.
#include <gtest/gtest.h>

#include <functional>

#include "controller/move/core/player.h"
#include "controller/move/orvik_camera_rotation.h"
#include "controller/orvik_camera_animation.h"
#include "engine/input/key_code.h"
#include "tests/game/run_flow/run_flow_test.h"

namespace run_flow_testing {
namespace {

using engine::KeyCode;

class WalkTest : public RunFlowTest {
 protected:
  // Holds the key until `done` holds (at most `seconds`), then lets go; false if it never did.
  bool HoldUntil(KeyCode key, const std::function<bool()>& done, float seconds = 15.0f) {
    systems.Input().PressKey(key);
    bool reached = false;
    for (int frame = 0; frame * kFrame < seconds && !reached; ++frame) {
      Tick();
      reached = done();
    }
    systems.Input().ReleaseKey(key);
    Tick();
    return reached;
  }
  float Z() { return S().player->transform().Position().z; }
  float Yaw() { return S().player->transform().EulerAngles().y; }
  std::string Message() { return S().tutorialMessage->Text(); }
  std::string ActiveSceneName() { return ActiveScene().Name(); }
  // Settles the capsule on the floor.
  void Land() { Advance(0.5f); }
};

TEST_F(WalkTest, WalkingOnThroughARoomWithoutAnomalyLeadsToTheNextToilet) {
  Load();
  Land();
  ASSERT_TRUE(HoldUntil(KeyCode::kW, [&] { return Toilet() == 1; }));
  EXPECT_TRUE(LoggedLine("Player collided with NextTrigger"));
  EXPECT_TRUE(LoggedLine("GoToTheNextToilet"));
  EXPECT_EQ(Display(), "Toilet 1");
  // Shifted back to the entrance side, still facing on into the room.
  EXPECT_LT(Z(), 4.0f);
  EXPECT_NEAR(Yaw(), 0.0f, 1.0f);
  // The character's volume was entered on the way (the character set off and the no-anomaly
  // message of toilet 0 came up); the reset put it all back.
  EXPECT_EQ(Message(),
            "No anomaly detected. Please proceed.\n<size=100><color=#E8D13F>↑</color></size>");
  EXPECT_TRUE(S().npcTrigger->Enabled());
  EXPECT_FALSE(S().npc->IsWalking());
  EXPECT_NEAR(S().toiletDoor->transform().EulerAngles().y, 90.0f, 1e-3f);
  Advance(0.5f);
  EXPECT_NEAR(S().tutorialMessage->transform().LocalScale().x, 0.0f, 1e-4f);
}

TEST_F(WalkTest, TurningBackFromAnAnomalyIsAStepForwardAndTurnsThePlayerAbout) {
  Load();
  Land();
  Gm().hasAnomaly = true;  // the room as an anomaly draw leaves it
  ASSERT_TRUE(HoldUntil(KeyCode::kS, [&] { return Toilet() == 1; }));
  EXPECT_TRUE(LoggedLine("Player collided with PreviousTrigger"));
  EXPECT_TRUE(LoggedLine("GotToTheNextToiletByRotation"));
  // Mirrored through the corridor's middle (z 5), facing the other way.
  EXPECT_GT(Z(), 7.0f);
  EXPECT_NEAR(Yaw(), 180.0f, 1.0f);
  EXPECT_EQ(Message(), "");
}

TEST_F(WalkTest, WalkingOnPastAnAnomalyRestartsAtToiletZeroWithAHelpMessage) {
  Load();
  Land();
  Gm().SetToiletId(4);
  Gm().hasAnomaly = true;
  ASSERT_TRUE(HoldUntil(KeyCode::kW, [&] { return Toilet() == 0; }));
  EXPECT_TRUE(LoggedLine("RestartFromBegining"));
  EXPECT_FALSE(Gm().hasAnomaly);
  EXPECT_LT(Z(), 4.0f);
  EXPECT_EQ(Message(), "You missed an anomaly previously.");
  Advance(2.0f);
  EXPECT_NEAR(S().tutorialMessage->transform().LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(WalkTest, TurningBackWithoutAnomalyRestartsAtToiletZeroWithAHelpMessage) {
  Load();
  Land();
  Gm().SetToiletId(4);
  ASSERT_TRUE(HoldUntil(KeyCode::kS, [&] { return Toilet() == 0; }));
  EXPECT_TRUE(LoggedLine("RestartFromBegining"));
  EXPECT_GT(Z(), 7.0f);
  EXPECT_NEAR(Yaw(), 180.0f, 1.0f);
  EXPECT_EQ(Message(), "There was no anomaly previously.");
}

TEST_F(WalkTest, TurningBackAtToiletZeroOnlyTurnsThePlayer) {
  Load();
  Land();
  ASSERT_TRUE(HoldUntil(KeyCode::kS, [&] { return Z() > 7.0f; }));
  EXPECT_EQ(Toilet(), 0);
  EXPECT_NEAR(Yaw(), 180.0f, 1.0f);
  EXPECT_FALSE(LoggedLine("RestartFromBegining"));
  EXPECT_EQ(Message(), "");
}

TEST_F(WalkTest, AtTheLastToiletWalkingOnOpensTheEndAndTheEndingLeadsToTheTitle) {
  Load();
  Land();
  Gm().SetToiletId(15);
  ASSERT_TRUE(HoldUntil(KeyCode::kW, [&] { return !S().endCollider->Enabled(); }));
  EXPECT_EQ(Toilet(), 15);
  EXPECT_GT(Z(), 20.0f);  // no teleport: on into the end area
  engine::AudioSource* playerAudio = S().playerAudio;
  ASSERT_TRUE(HoldUntil(KeyCode::kW, [&] { return S().blackScreen->gameObject().ActiveSelf(); }));
  EXPECT_GT(Z(), Layout::kEndWallZ);
  EXPECT_TRUE(LoggedLine("End reached for goal: 16"));
  EXPECT_FLOAT_EQ(S().blackScreen->Alpha(), 1.0f);
  EXPECT_FALSE(S().playerController->Enabled());
  EXPECT_FALSE(S().playerGameplay->Enabled());
  EXPECT_TRUE(playerAudio->Enabled());
  Advance(0.4f);  // the last step sound has ended; the end sound plays on
  EXPECT_EQ(playerAudio->PlayingOneShotCount(), 1);
  EXPECT_TRUE(S().capsule->Enabled());
  EXPECT_FALSE(S().camera->GetComponent<engine::Animator>()->Enabled());
  EXPECT_FALSE(S().camera->GetComponent<OrvikCameraRotation>()->Enabled());
  // Only the player object's own scripts are switched off; the camera's animation script stays.
  EXPECT_TRUE(S().cameraAnimation->Enabled());
  EXPECT_FALSE(LoggedLine("<color=cyan>Marathon Mode: Starting 64-toilet run!</color>"));

  engine::Cursor::SetLockState(engine::CursorLockMode::kLocked);
  engine::Cursor::SetVisible(false);
  Advance(1.4f);
  EXPECT_EQ(ActiveSceneName(), "Game");
  Advance(0.3f);
  EXPECT_EQ(ActiveSceneName(), "Home");
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::kNone);
  EXPECT_TRUE(engine::Cursor::Visible());
}

TEST_F(WalkTest, AtTheLastToiletTurningBackFromAnAnomalyLandsOnTheEndSideTurned) {
  Load();
  Land();
  Gm().SetToiletId(15);
  Gm().hasAnomaly = true;
  ASSERT_TRUE(HoldUntil(KeyCode::kS, [&] { return !S().endCollider->Enabled(); }));
  EXPECT_TRUE(LoggedLine("PreviousToiletReached: End"));
  EXPECT_EQ(Toilet(), 15);
  EXPECT_GT(Z(), 26.0f);  // shifted to the far side, then mirrored through its middle
  EXPECT_NEAR(Yaw(), 180.0f, 1.0f);
  // Still walking backwards, on into the end area.
  ASSERT_TRUE(HoldUntil(KeyCode::kS, [&] { return S().blackScreen->gameObject().ActiveSelf(); }));
  EXPECT_TRUE(LoggedLine("End reached for goal: 16"));
}

TEST_F(WalkTest, WithMarathonModeTheEndingStartsTheSixtyFourToiletRun) {
  Load({.enableMarathonMode = true});
  Land();
  Gm().SetToiletId(15);
  ASSERT_TRUE(HoldUntil(
      KeyCode::kW, [&] { return S().blackScreen->gameObject().ActiveSelf(); }, 20.0f));
  EXPECT_TRUE(LoggedLine("<color=cyan>Marathon Mode: Starting 64-toilet run!</color>"));
  EXPECT_TRUE(GameManager::isMarathonRun);
  const int loads = ScenesLoaded();
  Advance(2.1f);
  ASSERT_EQ(ScenesLoaded(), loads + 1);
  EXPECT_EQ(ActiveSceneName(), "Game");
  Tick();
  EXPECT_EQ(Gm()._endToiletId, 64);
  EXPECT_EQ(Toilet(), 0);
  EXPECT_EQ(S().textPanelEnd->Text(), "Toilet 64");
  EXPECT_NE(S().textPanelTutorial->Text().find("<b><color=red><size=10>MARATHON MODE</size>"),
            std::string::npos);

  // The marathon's last toilet is 63; its ending goes to the title.
  Land();
  Gm().SetToiletId(63);
  ASSERT_TRUE(HoldUntil(
      KeyCode::kW, [&] { return S().blackScreen->gameObject().ActiveSelf(); }, 20.0f));
  EXPECT_TRUE(LoggedLine("End reached for goal: 64"));
  EXPECT_TRUE(LoggedLine("<color=gold>Marathon completed (64 toilets)! Going to home...</color>"));
  Advance(2.1f);
  EXPECT_EQ(ActiveSceneName(), "Home");
  EXPECT_TRUE(GameManager::isMarathonRun);  // never cleared

  // So the next game of the process is a marathon run again.
  engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildIndexOf("Game"));
  Tick();
  EXPECT_EQ(Gm()._endToiletId, 64);
}

TEST_F(WalkTest, TheHoleEndsTheRunAndTheSceneStartsAgainFromToiletZero) {
  Load();
  Land();
  Gm().SetToiletId(5);
  S().playerController->SetPosition({1.0f, 1.0f, 15.5f});
  Land();
  ASSERT_TRUE(HoldUntil(KeyCode::kD, [&] { return S().failScreen->gameObject().ActiveSelf(); }));
  EXPECT_TRUE(LoggedLine("Player collided with HoleInToiletTrigger"));
  EXPECT_FALSE(S().holeTrigger->Enabled());
  EXPECT_EQ(Gm()._audioSource->PlayingOneShotCount(), 1);  // the fail sound
  EXPECT_FALSE(S().playerController->Enabled());
  EXPECT_TRUE(S().blackScreen->gameObject().ActiveSelf());

  // The fade to black counts real time.
  engine::Time::SetTimeScale(0.25f);
  const int loads = ScenesLoaded();
  Advance(1.0f);
  EXPECT_NEAR(S().blackScreen->Alpha(), 0.5f, 0.02f);
  EXPECT_EQ(ScenesLoaded(), loads);
  Advance(1.1f);
  ASSERT_EQ(ScenesLoaded(), loads + 1);
  EXPECT_EQ(ActiveSceneName(), "Game");
  Tick();
  EXPECT_EQ(Toilet(), 0);
  EXPECT_EQ(Gm()._endToiletId, 16);
  EXPECT_TRUE(S().playerController->Enabled());
  EXPECT_FALSE(S().failScreen->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace run_flow_testing

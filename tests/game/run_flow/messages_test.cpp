// The tutorial board, the pop-up message and the black fades.
#include <gtest/gtest.h>

#include "tests/game/run_flow/run_flow_test.h"

namespace run_flow_testing {
namespace {

class MessagesTest : public RunFlowTest {
 protected:
  void SetUp() override { Load(); }
  std::string Board() { return S().textPanelTutorial->Text(); }
  float MessageScale() { return S().tutorialMessage->transform().LocalScale().x; }
};

// No localization table is loaded here: the three board texts are empty, so what shows is the
// board's own frame around them.
TEST_F(MessagesTest, TheBoardShowsThePlainGoalUpToToiletSixAndTheCorrectedOneFromSeven) {
  EXPECT_EQ(Board(), "<b></b>\n\n\t<b>●</b> \n\t<b>●</b> ");
  Gm().SetToiletId(6);
  Gm().ResetToilet();
  EXPECT_EQ(Board(), "<b></b>\n\n\t<b>●</b> \n\t<b>●</b> ");
  Gm().SetToiletId(7);
  Gm().ResetToilet();
  EXPECT_EQ(Board(), "<b><s><color=#AAAAAA>► </color></s>\n► </b>\n\n\t● \n\t● ");
}

TEST_F(MessagesTest, MissingKeysShowTheBuiltInTexts) {
  Gm().HelpNoAnomaly();
  EXPECT_EQ(S().tutorialMessage->Text(), "There was no anomaly previously.");
  Gm().TutoAnomalyDetected();
  EXPECT_EQ(S().tutorialMessage->Text(), "Anomaly detected! Go back!\n<size=100>↓</size>");
  EXPECT_EQ(S().tutorialMessage->Color(), engine::Color::Red());
  EXPECT_TRUE(LoggedLine("TutoAnomalyDetected"));
  Gm().HelpAnomalyMissed();
  EXPECT_EQ(S().tutorialMessage->Color(), engine::Color::White());
}

TEST_F(MessagesTest, AMessageGrowsInTwoSecondsAndShrinksAtTheNextReset) {
  EXPECT_EQ(MessageScale(), 1.0f);  // the label as the scene made it
  Gm().ResetToilet();
  Advance(0.5f);
  EXPECT_NEAR(MessageScale(), 0.0f, 1e-4f);
  const int tweens = engine::Tween::ActiveCount();
  Gm().ResetToilet();  // already shrunk: no animation
  EXPECT_EQ(engine::Tween::ActiveCount(), tweens);

  Gm().HelpNoAnomaly();
  Advance(1.0f);
  EXPECT_GT(MessageScale(), 0.5f);
  Gm().HelpAnomalyMissed();  // a show mid-animation starts again from zero
  EXPECT_EQ(MessageScale(), 0.0f);
  Advance(2.0f);
  EXPECT_NEAR(MessageScale(), 1.0f, 1e-3f);
}

TEST_F(MessagesTest, TheBoardFadesOutOnRealTimeThenStaysOff) {
  engine::Time::SetTimeScale(0.0f);
  Gm().HideTutorial();
  Advance(1.0f);
  EXPECT_NEAR(S().tutorialScreen->Alpha(), 0.5f, 0.02f);
  Advance(1.05f);
  EXPECT_FALSE(S().tutorialScreen->gameObject().ActiveSelf());
  EXPECT_FALSE(S().tutorialMobile->ActiveSelf());
  const int tweens = engine::Tween::ActiveCount();
  Gm().HideTutorial();
  EXPECT_EQ(engine::Tween::ActiveCount(), tweens);
}

TEST_F(MessagesTest, AFadeToBlackWithoutFollowUpStaysBlackAndAFadeFromBlackCountsGameTime) {
  Gm().TransitionIn();
  EXPECT_TRUE(S().blackScreen->gameObject().ActiveSelf());
  EXPECT_EQ(S().blackScreen->Alpha(), 0.0f);
  Advance(1.0f);
  bool done = false;
  Gm().TransitionOut([&] { done = true; });  // kills the fade in, starts from black
  EXPECT_TRUE(LoggedLine("Transition Out Started"));
  EXPECT_EQ(S().blackScreen->Alpha(), 1.0f);
  engine::Time::SetTimeScale(0.5f);
  Advance(2.0f);
  EXPECT_NEAR(S().blackScreen->Alpha(), 0.5f, 0.02f);
  Advance(2.05f);
  EXPECT_TRUE(done);
  EXPECT_FALSE(S().blackScreen->gameObject().ActiveSelf());

  Gm().TransitionIn();
  engine::Time::SetTimeScale(1.0f);
  Advance(3.0f);
  EXPECT_EQ(S().blackScreen->Alpha(), 1.0f);
  EXPECT_TRUE(S().blackScreen->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace run_flow_testing

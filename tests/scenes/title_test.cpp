// The title screen opens first and its play button, clicked or tapped, starts the game.
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/submit_key.h"
#include "tests/scenes/game_fixture.h"

namespace scenes_testing {
namespace {

// The centre of an overlay element, in screen pixels (origin bottom left).
engine::Vector2 CentreOf(const char* name) {
  engine::GameObject* object = engine::SceneManager::GetActiveScene().Find(name);
  if (!object) throw std::logic_error(std::string("no ") + name);
  const auto corners = object->GetComponent<engine::RectTransform>()->WorldCorners();
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

}  // namespace

TEST_F(GameTest, TheBuildListOpensOnTheTitleScreen) {
  EXPECT_EQ(engine::SceneManager::NameOfBuildIndex(0), "Home");
  EXPECT_EQ(engine::SceneManager::NameOfBuildIndex(1), "Game");
  Load(0);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Home");
}

TEST_F(GameTest, ClickingPlayStartsTheGameAtToiletZero) {
  Load(0);
  Tick(10);
  const engine::Vector2 play = CentreOf("Play");
  systems.Input().MoveMouse(play);
  Tick();
  systems.Input().PressMouseButton(engine::MouseButton::kLeft);
  Tick();
  systems.Input().ReleaseMouseButton(engine::MouseButton::kLeft);
  Tick(2);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().Name(), "Game");
  EXPECT_EQ(ToiletId(), 0);
  // The title screen filled the texts: the board reads the shipped goal.
  EXPECT_NE(Game()._textPanelTutorial->Text().find("Toilet 8"), std::string::npos);
}

TEST_F(GameTest, TappingPlayStartsTheGame) {
  Load(0);
  Tick(10);
  const engine::Vector2 play = CentreOf("Play");
  systems.Input().TouchDown(0, play);
  Tick();
  systems.Input().TouchUp(0, play);
  Tick(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Game");
}

TEST_F(GameTest, EnterOnTheTitleScreenStartsTheGame) {
  Load(0);
  Tick(10);
  Hold(engine::KeyCode::kReturn);
  Tick();
  Release(engine::KeyCode::kReturn);
  Tick(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Game");
}

}  // namespace scenes_testing

namespace scenes_testing {

// The title screen's two buttons under a game controller: the focus starts on Play, the d-pad
// shows the ring and moves it to the anomaly log's button and back, the bottom button presses the
// focused one and Start always plays.
TEST_F(GameTest, ThePadMovesTheTitleScreensFocusAndPressesTheFocusedButton) {
  Load(0);
  systems.Input().ConnectGamepad(3);
  Tick(10);
  const auto press = [this](engine::GamepadButton button) {
    systems.Input().PressGamepadButton(3, button);
    Tick();
    systems.Input().ReleaseGamepadButton(3, button);
    Tick();
  };
  engine::Scene& home = engine::SceneManager::GetActiveScene();
  // Hidden at first, so looked up under its canvas.
  engine::Transform* logCardTransform =
      home.Find("HomeCanvas")->transform().Find("Anomaly Log Card");
  engine::GameObject* logCard = logCardTransform ? &logCardTransform->gameObject() : nullptr;
  const auto ringed = [&home](const char* name) {
    const auto* ring = home.Find(name)->GetComponent<engine::Outline>();
    return ring && ring->IsActiveAndEnabled();
  };
  ASSERT_NE(logCard, nullptr);
  // A pad plugged in but not yet used leaves the screen as a mouse player sees it.
  EXPECT_FALSE(ringed("Play"));
  EXPECT_FALSE(ringed("Anomaly Log"));

  press(engine::GamepadButton::kDPadRight);
  EXPECT_TRUE(ringed("Anomaly Log"));
  EXPECT_FALSE(ringed("Play"));
  press(engine::GamepadButton::kSouth);
  EXPECT_TRUE(logCard->ActiveSelf());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Home");
  press(engine::GamepadButton::kDPadRight);  // on to Quit
  EXPECT_TRUE(ringed("Quit"));
  press(engine::GamepadButton::kDPadRight);  // past the hidden results card's to the switch
  EXPECT_TRUE(ringed("Marathon"));
  press(engine::GamepadButton::kDPadRight);  // wraps round to Play
  EXPECT_TRUE(ringed("Play"));
  for (int i = 0; i < 3; ++i) press(engine::GamepadButton::kDPadLeft);  // back to the log
  EXPECT_TRUE(ringed("Anomaly Log"));
  press(engine::GamepadButton::kSouth);
  EXPECT_FALSE(logCard->ActiveSelf());

  press(engine::GamepadButton::kStart);  // Play, though the focus is on the log button
  Tick();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Game");
}

// The ring is for those who steer by keys or pad: a mouse player never sees it, the arrows show
// it where the focus is, the mouse takes it off again, and Enter still presses the focused
// button either way.
TEST_F(GameTest, TheTitleScreensRingShowsOnlyWhileTheArrowsOrThePadWereUsedLast) {
  Load(0);
  Tick(10);
  engine::Scene& home = engine::SceneManager::GetActiveScene();
  const auto ringed = [&home](const char* name) {
    const auto* ring = home.Find(name)->GetComponent<engine::Outline>();
    return ring && ring->IsActiveAndEnabled();
  };
  const auto key = [this](engine::KeyCode code) {
    Hold(code);
    Tick();
    Release(code);
    Tick();
  };
  systems.Input().MoveMouse(CentreOf("Play"));
  Tick();
  systems.Input().MoveMouse(CentreOf("Play") + engine::Vector2{5, 3});
  Tick(2);
  EXPECT_FALSE(ringed("Play"));
  EXPECT_FALSE(ringed("Anomaly Log"));

  key(engine::KeyCode::kRightArrow);
  EXPECT_TRUE(ringed("Anomaly Log"));
  EXPECT_FALSE(ringed("Play"));
  systems.Input().MoveMouse(CentreOf("Play") + engine::Vector2{-5, 0});
  Tick(2);
  EXPECT_FALSE(ringed("Anomaly Log")) << "the mouse took the ring off";
  EXPECT_FALSE(ringed("Play"));

  // The focus stayed on the log button, unringed: Enter opens the log, not the game.
  key(engine::KeyCode::kReturn);
  engine::Transform* card = home.Find("HomeCanvas")->transform().Find("Anomaly Log Card");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->gameObject().ActiveSelf());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Home");
}

// With a third button the arrows step through all three in the list's order, each way, and wrap
// at both ends (with two, "the next" and "the one before" are the same button).
TEST_F(GameTest, TheTitleScreensArrowsStepThroughAThirdButtonInOrder) {
  Load(0);
  Tick(2);
  engine::Scene& home = engine::SceneManager::GetActiveScene();
  auto* keys = home.FindFirstObjectByType<SubmitKey>();
  ASSERT_NE(keys, nullptr);
  ASSERT_GE(keys->buttons.size(), 2u);
  // One more button after the title's own: the arrows reach it in list order and wrap.
  engine::GameObject& extra = home.CreateGameObject("Extra", &home.Find("HomeCanvas")->transform());
  extra.AddComponent<engine::RectTransform>();
  keys->buttons.push_back(extra.AddComponent<engine::Button>());
  // The buttons a player can reach: a hidden one (Play again without a results card) is passed by.
  std::vector<engine::Button*> order;
  for (const auto& button : keys->buttons) {
    if (button->IsActiveAndEnabled() && button->IsInteractable()) order.push_back(button.Get());
  }
  ASSERT_GE(order.size(), 3u);
  const auto key = [this](engine::KeyCode code) {
    Hold(code);
    Tick();
    Release(code);
    Tick();
  };
  ASSERT_EQ(keys->Focused(), order.front());
  for (std::size_t i = 1; i < order.size(); ++i) {
    key(engine::KeyCode::kRightArrow);
    EXPECT_EQ(keys->Focused(), order[i]) << "right arrow " << i;
  }
  key(engine::KeyCode::kRightArrow);
  EXPECT_EQ(keys->Focused(), order.front()) << "wrapped to the first";
  key(engine::KeyCode::kLeftArrow);
  EXPECT_EQ(keys->Focused(), order.back()) << "wrapped to the last";
  key(engine::KeyCode::kUpArrow);
  EXPECT_EQ(keys->Focused(), order[order.size() - 2]);
  key(engine::KeyCode::kDownArrow);
  EXPECT_EQ(keys->Focused(), order.back());
}

// A tap shorter than a frame (pressed and let go before the frame reads the keys, as a quick
// finger does on a slow machine) still steps, every time.
TEST_F(GameTest, TheTitleScreensArrowsStepOnTapsShorterThanAFrame) {
  Load(0);
  Tick(2);
  auto* keys = engine::SceneManager::GetActiveScene().FindFirstObjectByType<SubmitKey>();
  ASSERT_NE(keys, nullptr);
  std::vector<engine::Button*> order;
  for (const auto& button : keys->buttons) {
    if (button->IsActiveAndEnabled() && button->IsInteractable()) order.push_back(button.Get());
  }
  ASSERT_GE(order.size(), 3u);
  ASSERT_EQ(keys->Focused(), order[0]);
  for (std::size_t i = 1; i < 3; ++i) {
    Hold(engine::KeyCode::kRightArrow);
    Release(engine::KeyCode::kRightArrow);
    Tick();
    EXPECT_EQ(keys->Focused(), order[i]) << "tap " << i;
  }
}

// A screen that sets its buttons again after the first frame, to fewer: Enter presses what is
// there, never past the end of the list.
TEST_F(GameTest, TheTitleScreensKeysFollowAShorterButtonList) {
  Load(0);
  systems.Input().ConnectGamepad(3);
  Tick(2);
  auto* keys = engine::SceneManager::GetActiveScene().FindFirstObjectByType<SubmitKey>();
  ASSERT_NE(keys, nullptr);
  systems.Input().PressGamepadButton(3, engine::GamepadButton::kDPadRight);
  Tick();
  systems.Input().ReleaseGamepadButton(3, engine::GamepadButton::kDPadRight);
  Tick();
  ASSERT_EQ(keys->Focused(), keys->buttons[1].Get()) << "the focus is on the log button";
  keys->buttons.resize(1);
  EXPECT_EQ(keys->Focused(), nullptr);
  systems.Input().PressKey(engine::KeyCode::kReturn);
  Tick();
  systems.Input().ReleaseKey(engine::KeyCode::kReturn);
  Tick();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Game") << "Play was pressed";
}

}  // namespace scenes_testing

namespace scenes_testing {
namespace {

TEST_F(GameTest, QuitOnTheTitleScreenSavesAndEndsTheGameOnDesktopsOnly) {
  Load(0);
  Tick(10);
  engine::GameObject* quit = engine::SceneManager::GetActiveScene().Find("Quit");
  ASSERT_NE(quit, nullptr);
  EXPECT_TRUE(quit->ActiveSelf());
  EXPECT_EQ(
      quit->transform().Find("QuitText")->gameObject().GetComponent<engine::TextLabel>()->Text(),
      "Quit");
  systems.Input().MoveMouse(CentreOf("Quit"));
  Tick();
  systems.Input().PressMouseButton(engine::MouseButton::kLeft);
  Tick();
  systems.Input().ReleaseMouseButton(engine::MouseButton::kLeft);
  Tick();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Home");
}

TEST_F(GameTest, OnAPhoneTheTitleScreenHasNoQuit) {
  engine::Application::SetPlatform(engine::RuntimePlatform::kMobile);
  Load(0);
  Tick(10);
  engine::GameObject* canvas = engine::SceneManager::GetActiveScene().Find("HomeCanvas");
  ASSERT_NE(canvas, nullptr);
  const engine::Transform* quit = canvas->transform().Find("Quit");
  ASSERT_NE(quit, nullptr);
  EXPECT_FALSE(quit->gameObject().ActiveSelf());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Find("Quit"), nullptr);
}

}  // namespace
}  // namespace scenes_testing

// The first minute of a new player: the first frame after Play looks along the way on, and the
// help board of toilet 0 leaves the room in sight and stays whole and readable in every window
// and language. Measured on the laid-out scene; first_minute_view_test.cpp takes the pictures.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "controller/settings/settings_pages.h"
#include "engine/desktop/font_atlas.h"
#include "engine/desktop/text_layout.h"
#include "engine/math/matrix4x4.h"
#include "engine/media/camera.h"
#include "engine/physics/physics.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/localization/localization.h"
#include "tests/scenes/game_fixture.h"

namespace scenes_testing {
namespace {

using engine::Vector3;
using L = GameLayout;

// A rectangle on screen, in pixels from the bottom left.
struct ScreenRect {
  float left = 0, bottom = 0, right = 0, top = 0;
  float Area() const { return (right - left) * (top - bottom); }
  bool Contains(float x, float y) const {
    return x >= left && x <= right && y >= bottom && y <= top;
  }
};

ScreenRect OnScreen(const engine::GameObject& object) {
  const auto corners = object.GetComponent<engine::RectTransform>()->WorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// The languages of the shipped table, from its header.
std::vector<std::string> TableLanguages() {
  const auto text = engine::Resources::LoadText("Brennick_Localization");
  std::vector<std::string> languages;
  if (!text) return languages;
  std::istringstream header(text->substr(0, text->find('\n')));
  for (std::string cell; std::getline(header, cell, '\t');) {
    if (!cell.empty() && cell.back() == '\r') cell.pop_back();
    if (cell != "Key" && !cell.empty()) languages.push_back(cell);
  }
  return languages;
}

}  // namespace

class FirstMinuteTest : public GameTest {
 protected:
  engine::GameObject& Board() { return *ActiveScene().Find("Tutorial Screen"); }

  // Where the main camera puts a point of the room, in pixels from the bottom left; false when
  // it is behind the camera.
  bool Project(Vector3 world, float& x, float& y) const {
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Transform& t = camera->transform();
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    const engine::Matrix4x4 vp =
        engine::Matrix4x4::Perspective(camera->FieldOfView(), w / h, camera->NearClipPlane(),
                                       camera->FarClipPlane()) *
        engine::Matrix4x4::View(t.Position(), t.Rotation());
    float clipW = 0;
    const Vector3 ndc = vp.Project(world, &clipW);
    x = (ndc.x + 1) * 0.5f * w;
    y = (ndc.y + 1) * 0.5f * h;
    return clipW > 0;
  }
};

TEST_F(FirstMinuteTest, TheFirstViewLooksUpTheWayOnThroughTheDoor) {
  LoadGame();
  Tick();
  const engine::Transform& eye = engine::Camera::Main()->transform();
  // The middle of the restroom's south door, just on this side of it.
  const Vector3 door{L::kEntranceDoorX, L::kEyeHeight, L::kRoomMin.y - 0.1f};
  const Vector3 toDoor = door - eye.Position();
  const float cosine = Vector3::Dot(eye.Forward(), toDoor.Normalized());
  EXPECT_GT(cosine, std::cos(5.0f * engine::Mathf::Deg2Rad))
      << "the view points " << std::acos(std::min(cosine, 1.0f)) * engine::Mathf::Rad2Deg
      << " degrees away from the door";
  EXPECT_GT(toDoor.Magnitude(), 2.5f) << "the door is at arm's length";
  EXPECT_FALSE(engine::Physics::Raycast(eye.Position(), toDoor.Normalized(), toDoor.Magnitude()))
      << "something stands between the eye and the door";
  // On the corridor's run, facing along it, the first view used to be its end wall.
  EXPECT_LT(L::Spawn().z, L::kRoomMin.y);
}

TEST_F(FirstMinuteTest, TheBoardCoversLessThanASixthAndKeepsClearOfTheCubiclesAndTheWay) {
  LoadGame();
  Tick();
  const ScreenRect board = OnScreen(Board());
  EXPECT_LT(board.Area() / (1280.0f * 720.0f), 1.0f / 6.0f);
  struct Spot {
    const char* what;
    Vector3 world;
  };
  std::vector<Spot> spots;
  // The door's opening and the floor of the leg up to it: the way ahead.
  const float halfDoor = L::kDoorWidth * 0.5f;
  for (float x : {L::kEntranceDoorX - halfDoor, L::kEntranceDoorX, L::kEntranceDoorX + halfDoor}) {
    for (float y : {0.0f, 1.2f, L::kDoorHeight})
      spots.push_back({"the door", {x, y, L::kRoomMin.y}});
    for (float z : {-2.5f, -1.5f, -0.5f}) spots.push_back({"the floor ahead", {x, 0.0f, z}});
  }
  // The cubicles' fronts, seen through the door.
  for (const char* name : {"Cubicle 1", "Cubicle 2", "Cubicle 3"}) {
    const engine::GameObject* cubicle = ActiveScene().Find(name);
    ASSERT_NE(cubicle, nullptr) << name;
    const Vector3 p = cubicle->transform().Position();
    for (float dz : {-0.7f, 0.0f, 0.7f}) {
      for (float y : {0.3f, 1.0f, 1.8f}) spots.push_back({name, {p.x, y, p.z + dz}});
    }
  }
  for (const Spot& spot : spots) {
    float x = 0, y = 0;
    ASSERT_TRUE(Project(spot.world, x, y)) << spot.what << " is behind the eye";
    EXPECT_FALSE(board.Contains(x, y))
        << "the board covers " << spot.what << " at (" << x << ", " << y << ")";
  }
}

struct WindowCase {
  const char* name;
  int width;
  int height;
};

class FirstMinuteWindows : public FirstMinuteTest,
                           public ::testing::WithParamInterface<WindowCase> {};

// Whole: the board within the window. Readable: its smallest text at least 10 pixels per em.
TEST_P(FirstMinuteWindows, TheBoardIsWholeAndReadable) {
  const WindowCase& c = GetParam();
  engine::Screen::SetSize(c.width, c.height);
  LoadGame();
  Tick();
  const ScreenRect board = OnScreen(Board());
  EXPECT_GE(board.left, 0.0f);
  EXPECT_GE(board.bottom, 0.0f);
  EXPECT_LE(board.right, static_cast<float>(c.width));
  EXPECT_LE(board.top, static_cast<float>(c.height));
  const float scale =
      ActiveScene().Find("Tutorial Canvas")->GetComponent<engine::Canvas>()->ScaleFactor();
  for (const char* name : {"Tutorial Text", "Tutorial Desktop"}) {
    const auto* label = ActiveScene().Find(name)->GetComponent<engine::TextLabel>();
    EXPECT_GE(label->FontSize() * scale, 10.0f) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FirstMinuteWindows,
                         ::testing::Values(WindowCase{"Small640x360", 640, 360},
                                           WindowCase{"Hd1280x720", 1280, 720},
                                           WindowCase{"Qhd2560x1440", 2560, 1440}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every language of the table, in each form the board takes (toilet 0, toilet 7 on with the
// corrected goal, a marathon run), fits the board as the renderer lays it out; the rules'
// key phrases ("turn back", "keep going") are never broken across lines.
TEST_F(FirstMinuteTest, TheBoardsTextFitsInEveryLanguageAndForm) {
  std::string error;
  const auto atlas = engine::desktop::FontAtlas::Build("", 48, &error);
  ASSERT_NE(atlas, nullptr) << error;
  LoadGame();
  Tick();
  auto fits = [&](const char* name, const std::string& what) {
    const auto* label = ActiveScene().Find(name)->GetComponent<engine::TextLabel>();
    const engine::Vector2 size =
        ActiveScene().Find(name)->GetComponent<engine::RectTransform>()->Size();
    engine::desktop::TextLayoutSettings settings;
    settings.fontSize = label->FontSize();
    settings.maxWidth = size.x;
    const engine::desktop::TextLayout layout = LayoutRuns(*atlas, label->Runs(), settings);
    EXPECT_LE(layout.width, size.x) << what;
    EXPECT_LE(layout.height, size.y) << what << ": " << layout.lines << " lines";
  };
  fits("Tutorial Desktop", "the keys");
  const std::vector<std::string> languages = TableLanguages();
  ASSERT_GE(languages.size(), 2u);
  for (const std::string& language : languages) {
    Localization::AddTSV("Brennick_Localization", language);
    for (const char* key : {"tutorial_3", "tutorial_4"}) {
      const std::string rule = Localization::KeyValue(key);
      const auto open = rule.find("<b>"), close = rule.find("</b>");
      ASSERT_NE(close, std::string::npos) << language << " " << key;
      const std::string phrase = rule.substr(open + 3, close - open - 3);
      EXPECT_EQ(phrase.find(' '), std::string::npos)
          << language << " " << key << ": \"" << phrase << "\" could break at its space";
    }
    GameManager::isMarathonRun = false;
    Game().SetToiletId(0);
    Game().ResetToilet();
    fits("Tutorial Text", language + ", toilet 0");
    Game().SetToiletId(7);
    Game().ResetToilet();
    fits("Tutorial Text", language + ", toilet 7");
    GameManager::isMarathonRun = true;
    Game().ResetToilet();
    fits("Tutorial Text", language + ", marathon");
  }
}

// A label meant to hold one line (a row's name, a button, a title, a hint, a sign) keeps to it:
// it lays out in as many lines as its text has, on the title screen, on every page of the
// settings panel, on the game's boards and signs, in English at 1280 x 720. Left out: the
// paragraphs (the rules' cards, the messages, the anomaly log's list), which wrap as they must,
// and the portrait warning, which a landscape window never shows.
TEST_F(FirstMinuteTest, OneLineLabelsDoNotWrapAt1280x720) {
  std::string error;
  const auto atlas = engine::desktop::FontAtlas::Build("", 48, &error);
  ASSERT_NE(atlas, nullptr) << error;
  const std::vector<std::string> leftOut{"Tutorial Text", "Tutorial Message", "Missed Anomaly",
                                         "Fail Text", "Rotate Text"};
  std::set<const engine::GameObject*> checked;
  auto check = [&](const char* where) {
    for (const auto& object : ActiveScene().Objects()) {
      const auto* label = object->GetComponent<engine::TextLabel>();
      const auto* rect = object->GetComponent<engine::RectTransform>();
      if (!label || !rect || label->Text().empty() || !object->ActiveInHierarchy()) continue;
      if (std::find(leftOut.begin(), leftOut.end(), object->Name()) != leftOut.end()) continue;
      // The title screen's cards hold paragraphs too.
      const engine::Transform* parent = object->transform().Parent();
      if (parent && parent->gameObject().Name().find("Card") != std::string::npos) continue;
      if (!checked.insert(object.get()).second) continue;
      engine::desktop::TextLayoutSettings settings;
      settings.fontSize = label->FontSize();
      settings.maxWidth = rect->Size().x;
      const auto layout = LayoutRuns(*atlas, label->Runs(), settings);
      const auto breaks = std::count(label->Text().begin(), label->Text().end(), '\n');
      EXPECT_EQ(layout.lines, 1 + static_cast<int>(breaks))
          << where << ": \"" << object->Name() << "\" wraps \"" << label->Text() << "\" in "
          << rect->Size().x << " units";
    }
  };
  Load(0);
  Tick(90);
  check("the title screen");
  LoadGame();
  Tick();
  check("the game");
  Hold(engine::KeyCode::kEscape);
  Tick();
  Release(engine::KeyCode::kEscape);
  Tick();
  auto* pages = ActiveScene().FindFirstObjectByType<SettingsPages>();
  ASSERT_NE(pages, nullptr);
  for (int page = 0; page < 4; ++page) {
    pages->ShowPage(page);
    Tick();
    check("the settings panel");
  }
  EXPECT_GT(checked.size(), 40u);
}

}  // namespace scenes_testing

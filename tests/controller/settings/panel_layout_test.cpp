// The panel's layout on the screens it is made for: 16:9 monitors and phones held in landscape.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "controller/settings/settings_pages.h"
#include "engine/core/platform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "tests/controller/settings/panel_scene.h"

namespace {

using engine::Vector2;
using panel_test::PanelSceneOptions;
using panel_test::PanelTest;

// The tests below turn each UI element into one of these and compare them as plain rectangles in
// screen pixels. Y grows upward, so top is the larger number, and the methods rely on left <=
// right and bottom <= top.
struct Box {
  float left, bottom, right, top;
  bool Inside(const Box& outer) const {
    // Forgives float rounding on a shared edge: a control whose right edge comes out at 900.005 in
    // a window ending at 900 still counts as inside.
    constexpr float kSlack = 0.01f;
    return left >= outer.left - kSlack && bottom >= outer.bottom - kSlack &&
           right <= outer.right + kSlack && top <= outer.top + kSlack;
  }
  // The comparisons are strict and have no slack, so boxes that only share an edge do not overlap:
  // right 200 against left 200 gives false, right 200.01 against left 200 gives true.
  bool Overlaps(const Box& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
  float Height() const { return top - bottom; }
};

Box BoxOf(const engine::Component& element) {
  // Two opposite corners are enough for an upright rectangle: corner 0 gives left and bottom,
  // corner 2 right and top. The element must carry a RectTransform, as the result is dereferenced
  // at once.
  const auto corners = element.GetComponent<engine::RectTransform>()->WorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

struct ScreenCase {
  const char* name;
  int width, height;
};

// GoogleTest finds this by argument-dependent lookup and prints the screen's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

class PanelLayoutTest : public PanelTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(PanelLayoutTest, EveryControlIsOnScreenInsideTheWindowAndReachableByAFinger) {
  const ScreenCase& c = GetParam();
  // Set before Load, so the scene is built and woken at this size rather than at the fixture's.
  engine::Screen::SetSize(c.width, c.height);
  PanelSceneOptions touch;
  // Under touch the open button is shown, which this test needs twice: to open the panel, and to
  // check that the button keeps clear of the window.
  touch.initialInputType = InputType::Mobile;
  Load(touch);
  Tap(CenterOf(*built.panel.openButton));
  ASSERT_TRUE(PanelOpen());

  const Box screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
  const engine::Transform* windowTransform = built.panel.panel->transform().Find("Window");
  ASSERT_NE(windowTransform, nullptr);
  const Box window = BoxOf(windowTransform->gameObject().transform());
  EXPECT_TRUE(window.Inside(screen));
  const Box openButton = BoxOf(*built.panel.openButton);
  EXPECT_TRUE(openButton.Inside(screen));
  // The same button also closes the panel under touch, so it has to stay pressable while the
  // window is up.
  EXPECT_FALSE(openButton.Overlaps(window));

  const std::vector<const engine::Component*> controls{
      built.panel.sensivitySlider,
      built.panel.cameraSpeedSmoothHorizontalSlider,
      built.panel.cameraSpeedSmoothVerticalSlider,
      built.panel.inputTypeDropdown,
      built.panel.fullScreenToggle,
      built.panel.qualityDropdown,
      built.panel.closeButton,
      built.panel.hint};
  // A finger is about 7 mm; on a phone 1080 pixels high that is about 8 % of the height.
  const float fingerHeight = 0.08f * static_cast<float>(c.height);
  // Each control is compared with the ones before it only, which covers every pair once: 8
  // controls make 28 pairs.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const Box box = BoxOf(*controls[i]);
    const std::string name = controls[i]->gameObject().Name();
    EXPECT_TRUE(box.Inside(window)) << name;
    // The limit grows with the screen: 57.6 pixels at a height of 720, 86.4 at 1080, 172.8 at
    // 2160.
    EXPECT_GE(box.Height(), fingerHeight) << name;
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(box.Overlaps(BoxOf(*controls[j])))
          << name << " and " << controls[j]->gameObject().Name();
    }
    // The hint is text to read, not to press, so it has to fit but need not receive the pointer.
    if (controls[i] == built.panel.hint) continue;
    // Nothing lies over the control: a press at its centre reaches it.
    engine::GameObject* hit = engine::EventSystem::Raycast(ActiveScene(), CenterOf(*controls[i]));
    ASSERT_NE(hit, nullptr) << name;
    bool reached = false;
    // The raycast may return a part of the control, such as a child graphic, so the walk climbs
    // from the hit object to the root and accepts the control anywhere on that path.
    for (const engine::Transform* t = &hit->transform(); t; t = t->Parent()) {
      reached = reached || &t->gameObject() == &controls[i]->gameObject();
    }
    EXPECT_TRUE(reached) << name << " is covered by " << hit->Name();
  }

  // Both lists open inside the window, over the rows they cover.
  for (engine::Dropdown* dropdown : {built.panel.inputTypeDropdown, built.panel.qualityDropdown}) {
    // Each pass must leave its list closed again, or an open list could lie over the next
    // dropdown's centre.
    Tap(CenterOf(*dropdown));
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_TRUE(BoxOf(*dropdown->Template()).Inside(window)) << dropdown->gameObject().Name();
    const std::string last = dropdown->Options().back().text;
    const Vector2 item = ItemOf(*dropdown, last);
    engine::GameObject* hit = engine::EventSystem::Raycast(ActiveScene(), item);
    ASSERT_NE(hit, nullptr);
    // The topmost object at the item's centre must be a direct child of the list, meaning the row
    // itself and not one of the controls the list covers.
    EXPECT_EQ(hit->transform().Parent(), &dropdown->Template()->transform()) << hit->Name();
    Tap(CenterOf(*dropdown));  // closes it without a choice
    EXPECT_FALSE(dropdown->IsExpanded());
  }
}

// The comfort page holds seven rows, a row's height apart: all inside the window, clear of one
// another and of the footer, each reached by a press at its centre.
TEST_P(PanelLayoutTest, TheComfortPagesSevenRowsFitAboveTheFooter) {
  const ScreenCase& c = GetParam();
  engine::Screen::SetSize(c.width, c.height);
  Load();
  // The default options start with keyboard and mouse, so a key opens the panel here, not the open
  // button.
  PressKey(engine::KeyCode::kEscape);
  Tap(CenterOf(*built.panel.nextPageButton));
  ASSERT_TRUE(built.panel.comfortPage->ActiveInHierarchy());

  const Box window = BoxOf(built.panel.panel->transform().Find("Window")->gameObject().transform());
  const std::vector<const engine::Component*> rows{
      built.panel.headBobSlider,          built.panel.fieldOfViewSlider,
      built.panel.invertYToggle,          built.panel.reduceFlashingToggle,
      built.panel.noJumpScaresToggle,     built.panel.gamepadLookSpeedSlider,
      built.panel.showMissedAnomalyToggle};
  // Rows touch, so a rounding's worth of overlap does not count.
  const auto inset = [](Box b) {
    // Taken off each side: rows meeting at 100 become 99.95 and 100.05, so two rows may overlap by
    // up to 0.1 pixel before the test fails. Against the footer, which is not inset, the allowance
    // is 0.05.
    constexpr float kRounding = 0.05f;
    return Box{b.left + kRounding, b.bottom + kRounding, b.right - kRounding, b.top - kRounding};
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Box box = inset(BoxOf(*rows[i]));
    const std::string name = rows[i]->gameObject().Name();
    EXPECT_TRUE(box.Inside(window)) << name;
    // The casts give the list one element type; a button pointer and a label pointer could not be
    // deduced together.
    for (const engine::Component* footer :
         {static_cast<const engine::Component*>(built.panel.closeButton),
          static_cast<const engine::Component*>(built.panel.hint)}) {
      EXPECT_FALSE(box.Overlaps(BoxOf(*footer))) << name << " and " << footer->gameObject().Name();
    }
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(box.Overlaps(inset(BoxOf(*rows[j]))))
          << name << " and " << rows[j]->gameObject().Name();
    }
    engine::GameObject* hit = engine::EventSystem::Raycast(ActiveScene(), CenterOf(*rows[i]));
    ASSERT_NE(hit, nullptr) << name;
    bool reached = false;
    for (const engine::Transform* t = &hit->transform(); t; t = t->Parent()) {
      reached = reached || &t->gameObject() == &rows[i]->gameObject();
    }
    EXPECT_TRUE(reached) << name << " is covered by " << hit->Name();
  }
}

// The comfort, sound and key pages: every control inside the window, none over another, and the
// captions list opening inside the window too.
TEST_F(PanelTest, TheOtherPagesControlsAreInsideTheWindow) {
  engine::Screen::SetSize(1280, 720);
  Load();
  PressKey(engine::KeyCode::kEscape);
  ASSERT_TRUE(PanelOpen());
  const Box window = BoxOf(built.panel.panel->transform().Find("Window")->gameObject().transform());
  const auto& p = built.panel;
  std::vector<const engine::Component*> keys(p.keyButtons.begin(), p.keyButtons.end());
  keys.push_back(p.resetKeysButton);
  // The index is the page number passed to ShowPage, so the order here must follow the panel's
  // pages. Page 0 stays empty because the first test measures it, and the loop starts at 1.
  const std::vector<std::vector<const engine::Component*>> pages{
      {},
      {p.headBobSlider, p.fieldOfViewSlider, p.invertYToggle, p.reduceFlashingToggle,
       p.noJumpScaresToggle, p.gamepadLookSpeedSlider, p.showMissedAnomalyToggle},
      {p.masterVolumeSlider, p.effectsVolumeSlider, p.musicVolumeSlider, p.captionsDropdown},
      keys};
  for (int page = 1; page < static_cast<int>(pages.size()); ++page) {
    p.settingsPages->ShowPage(page);
    const auto& controls = pages[static_cast<std::size_t>(page)];
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const Box box = BoxOf(*controls[i]);
      const std::string name = controls[i]->gameObject().Name();
      EXPECT_TRUE(box.Inside(window)) << name;
      for (std::size_t j = 0; j < i; ++j) {
        EXPECT_FALSE(box.Overlaps(BoxOf(*controls[j])))
            << name << " and " << controls[j]->gameObject().Name();
      }
    }
  }
  // The loop ended on the last page, so the page holding the captions list has to be shown again
  // before its dropdown can be clicked.
  p.settingsPages->ShowPage(2);
  Click(CenterOf(*p.captionsDropdown));
  ASSERT_TRUE(p.captionsDropdown->IsExpanded());
  EXPECT_TRUE(BoxOf(*p.captionsDropdown->Template()).Inside(window));
  // The language list, made for eight languages, opens down the game page inside the window.
  p.settingsPages->ShowPage(3);
  // The check looks at the size of the opened list, not its wording, so one text repeated eight
  // times will do.
  p.languageDropdown->AddOptions(std::vector<std::string>(8, "English"));
  Click(CenterOf(*p.languageDropdown));
  ASSERT_TRUE(p.languageDropdown->IsExpanded());
  EXPECT_TRUE(BoxOf(*p.languageDropdown->Template()).Inside(window));
}

// Both parameterized tests run on each of the seven screens. The names become part of the test
// names, which allow no dot, so 19.5:9 (2340 / 1080 = 2.167) is written "19and5by9".
INSTANTIATE_TEST_SUITE_P(
    Screens, PanelLayoutTest,
    ::testing::Values(ScreenCase{"Hd720", 1280, 720}, ScreenCase{"FullHd", 1920, 1080},
                      ScreenCase{"Uhd", 3840, 2160}, ScreenCase{"Phone19by9", 2280, 1080},
                      ScreenCase{"Phone19and5by9", 2340, 1080},
                      ScreenCase{"Phone20by9", 2400, 1080}, ScreenCase{"TallPhone", 2556, 1179}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Exercises sliders, buttons, toggles, dropdowns, canvas groups and outlines, partly through their
 * setters and partly through a simulated mouse. The fixture's canvas has one unit per pixel, so
 * the coordinates used to place a widget are also those used to click it. Each press, move or
 * release runs a frame, so results can be read straight afterwards. Listeners append to local
 * lists or counters, which show how often a widget notified and with which value. Many checks
 * therefore turn on what was not heard: silent setters and changes that leave the value as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/outline.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::CanvasGroup;
using engine::Slider;
using ::testing::ElementsAre;
using ui_test::GameObject;
using ui_test::RectTransform;
using ui_test::UITest;
using ui_test::Vector2;

// One call of SetValue: the slider stands at start, is given a value, and must then hold stored.
// When notified is true, the listener must hear that stored value, not the given one.
struct SliderCase {
  const char* name;
  float min, max;
  bool whole;
  float start;  // set without notify first
  float given;
  float stored;
  bool notified;
};

class SliderValueTest : public UITest, public ::testing::WithParamInterface<SliderCase> {};

// Whether a value counts as changed is judged after clamping and rounding. In the range 0 to 20,
// 99 becomes 20, and a slider already at 20 stays silent. With whole numbers, 7.6 becomes 8 and is
// announced, while 6.3 becomes 6, which is the starting value, and is not.
TEST_P(SliderValueTest, ValuesAreClampedAndNotifiedOnlyWhenTheyChange) {
  const SliderCase& c = GetParam();
  auto& slider = Create("Slider").AddComponent<Slider>();
  slider.SetMaxValue(c.max);
  slider.SetMinValue(c.min);
  slider.SetWholeNumbers(c.whole);
  // Set before the listener is added, so that the list holds only what SetValue causes.
  slider.SetValueWithoutNotify(c.start);
  std::vector<float> heard;
  slider.OnValueChanged().AddListener([&](float v) { heard.push_back(v); });
  slider.SetValue(c.given);
  EXPECT_EQ(slider.Value(), c.stored);
  if (c.notified) {
    EXPECT_THAT(heard, ElementsAre(c.stored));
  } else {
    EXPECT_TRUE(heard.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SliderValueTest,
    ::testing::Values(SliderCase{"InRange", 0, 20, false, 6, 12.5f, 12.5f, true},
                      SliderCase{"AboveMax", 0, 20, false, 6, 25, 20, true},
                      SliderCase{"BelowMin", 0, 30, false, 10, -3, 0, true},
                      SliderCase{"Unchanged", 0, 20, false, 6, 6, 6, false},
                      SliderCase{"ClampedToTheSameValue", 0, 20, false, 20, 99, 20, false},
                      SliderCase{"WholeNumbersRound", 0, 20, true, 6, 7.6f, 8, true},
                      SliderCase{"RoundsToTheSameWhole", 0, 20, true, 6, 6.3f, 6, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The listener is attached before the range changes, so a notification caused by the range itself
// would be counted. The marker -1 lies outside the range and cannot be mistaken for a value heard.
TEST_F(UITest, SliderWithoutNotifyAndRangeChanges) {
  auto& slider = Create("Slider").AddComponent<Slider>();
  int heard = 0;
  float last = -1;
  slider.OnValueChanged().AddListener([&](float v) {
    ++heard;
    last = v;
  });
  slider.SetMaxValue(20);
  EXPECT_EQ(heard, 0);  // the value 0 is still in range
  slider.SetValueWithoutNotify(15);
  EXPECT_EQ(slider.Value(), 15);
  EXPECT_EQ(heard, 0);
  // 15 in the range 0 to 20 is 15 / 20 = 0.75.
  EXPECT_NEAR(slider.NormalizedValue(), 0.75f, 1e-6f);
  // Shrinking the range pulls the value in, and that is a change.
  slider.SetMaxValue(10);
  EXPECT_EQ(slider.Value(), 10);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(last, 10);
}

// A 200 x 20 slider centred at (400, 300), range 0..20, with its fill and handle.
class SliderPointerTest : public UITest {
 protected:
  // The image on the slider's object is what the pointer hits. Both areas are stretched over the
  // slider with no margins, so each measures 200 x 20. The fill starts at the left edge with full
  // height and no width, so any width measured later comes from the slider.
  SliderPointerTest() {
    GameObject& object = MakeImage(*canvasObject, "Slider", {400, 300}, {200, 20});
    slider = &object.AddComponent<Slider>();
    RectTransform& fillArea = MakeRect(object, "FillArea", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    fill = &MakeRect(fillArea.gameObject(), "Fill", {0, 0}, {0, 0}, {0, 0}, {0, 1});
    RectTransform& handleArea = MakeRect(object, "HandleArea", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    handle = &MakeRect(handleArea.gameObject(), "Handle", {0, 0}, {10, 20});
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetMaxValue(20);
    // Attached last, so that nothing done during the setup ends up in the list.
    slider->OnValueChanged().AddListener([this](float v) { heard.push_back(v); });
  }
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> heard;
};

// The slider spans x from 300 to 500. Pressing at 350 gives (350 - 300) / 200 = 0.25, so the value
// is 5 of 20, the fill is 50 wide and the handle stands at 350. Dragging to 450 gives 0.75 and so
// 15. Only x counts; the change in y has no effect.
TEST_F(SliderPointerTest, PressAndDragSetTheValueAlongTheSlider) {
  PressMouse({350, 300});  // a quarter of the way
  EXPECT_NEAR(slider->Value(), 5, 1e-4f);
  EXPECT_NEAR(fill->LocalRect().width, 50, 1e-3f);
  EXPECT_NEAR(handle->transform().Position().x, 350, 1e-3f);
  MoveMouse({450, 310});
  EXPECT_NEAR(slider->Value(), 15, 1e-4f);
  MoveMouse({900, 500});  // past the end, and off the slider
  EXPECT_EQ(slider->Value(), 20);
  ReleaseMouse({900, 500});
  // The values heard are 5, 15 and 20. Releasing where the drag ended changes nothing and adds no
  // fourth.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard.back(), 20);
  EXPECT_NEAR(handle->transform().Position().x, 500, 1e-3f);
}

// The group sits on the slider's own object and blocks pointer input only. SetValue still stores
// the value and notifies.
TEST_F(SliderPointerTest, ANonInteractableSliderIgnoresThePointer) {
  slider->gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
  PressMouse({350, 300});
  ReleaseMouse({350, 300});
  EXPECT_EQ(slider->Value(), 0);
  EXPECT_TRUE(heard.empty());
  // Code still sets it.
  slider->SetValue(4);
  EXPECT_THAT(heard, ElementsAre(4.0f));
}

// Persistent listeners stand for those wired up in a scene and are kept apart from those added by
// code. RemoveAllListeners drops only the latter, so a click afterwards still reaches the
// persistent one.
TEST_F(UITest, ButtonSceneListenersOutliveRemoveAllListeners) {
  GameObject& object = MakeImage(*canvasObject, "Jump", {100, 100}, {80, 80});
  auto& button = object.AddComponent<engine::Button>();
  std::vector<std::string> calls;
  button.OnClick().AddPersistentListener([&] { calls.push_back("scene"); });
  button.OnClick().AddListener([&] { calls.push_back("code 1"); });
  button.OnClick().AddListener([&] { calls.push_back("code 2"); });
  Click({100, 100});
  EXPECT_THAT(calls, ElementsAre("scene", "code 1", "code 2"));

  calls.clear();
  button.OnClick().RemoveAllListeners();
  // Counts only the listeners added by code, hence zero although one persistent listener remains.
  EXPECT_EQ(button.OnClick().ListenerCount(), 0u);
  EXPECT_EQ(button.OnClick().PersistentListenerCount(), 1u);
  Click({100, 100});
  EXPECT_THAT(calls, ElementsAre("scene"));
}

struct Owner {
  int jumps = 0;
  void Jump() { ++jumps; }
};

// The delegate passed for removal is built separately from the one added. Being bound to the same
// object and method is enough to match, so callers need not keep the first one.
TEST_F(UITest, ButtonRemovesOneCodeListenerByIdentity) {
  auto& button =
      MakeImage(*canvasObject, "Jump", {100, 100}, {80, 80}).AddComponent<engine::Button>();
  Owner owner;
  button.OnClick().AddListener(engine::Delegate<void()>::Bind(&owner, &Owner::Jump));
  button.OnClick().RemoveListener(engine::Delegate<void()>::Bind(&owner, &Owner::Jump));
  Click({100, 100});
  EXPECT_EQ(owner.jumps, 0);
}

// Two switches must both be on: the button's own and that of the group on the canvas above it. The
// first click meets a disabled group, the second a disabled button, and only the third gets
// through.
TEST_F(UITest, ButtonsClickOnlyWhenInteractable) {
  GameObject& object = MakeImage(*canvasObject, "Play", {100, 100}, {80, 80});
  auto& button = object.AddComponent<engine::Button>();
  int clicks = 0;
  button.OnClick().AddListener([&] { ++clicks; });
  auto& group = canvasObject->AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  Click({100, 100});
  group.SetInteractable(true);
  button.SetInteractable(false);
  Click({100, 100});
  EXPECT_EQ(clicks, 0);
  button.SetInteractable(true);
  Click({100, 100});
  EXPECT_EQ(clicks, 1);
}

// A toggle starts switched on. The click turns it off and is heard, setting it off again is no
// change, and the silent call turns it on unheard. The last call turns it off once more, which
// makes two notifications, both false.
TEST_F(UITest, ToggleFlipsOnClickAndNotifiesOnlyOnChange) {
  GameObject& object = MakeImage(*canvasObject, "FullScreen", {100, 100}, {40, 40});
  auto& toggle = object.AddComponent<engine::Toggle>();
  // Placed from the parent's bottom-left corner at (80, 80), so its centre is (100, 100), right
  // under the click. The click therefore has to reach the toggle through its child.
  auto& check = *MakeImage(object, "Check", {20, 20}, {30, 30}).GetComponent<engine::Image>();
  toggle.SetCheckmark(&check);
  std::vector<bool> heard;
  toggle.OnValueChanged().AddListener([&](bool on) { heard.push_back(on); });
  EXPECT_TRUE(toggle.IsOn());
  Click({100, 100});
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_FALSE(check.Enabled());
  toggle.SetIsOn(false);
  toggle.SetIsOnWithoutNotify(true);
  // The silent setter skips the listeners but still updates the checkmark.
  EXPECT_TRUE(check.Enabled());
  toggle.SetIsOn(false);
  EXPECT_THAT(heard, ElementsAre(false, false));
}

TEST_F(UITest, DropdownOptionsAndValue) {
  auto& dropdown = Create("Quality").AddComponent<engine::Dropdown>();
  auto& caption = Create("Caption").AddComponent<engine::TextLabel>();
  dropdown.SetCaptionText(&caption);
  std::vector<int> heard;
  dropdown.OnValueChanged().AddListener([&](int v) { heard.push_back(v); });

  // Without options there is nothing to choose.
  dropdown.SetValue(2);
  EXPECT_EQ(dropdown.Value(), 0);
  // The value stays 0 when options arrive, so the caption takes the first one's text. The second
  // call appends to the list and does not replace it.
  dropdown.AddOptions(std::vector<std::string>{"Low", "Medium", "High"});
  dropdown.AddOptions(std::vector<engine::DropdownOption>{{"Ultra", "star"}});
  ASSERT_EQ(dropdown.Options().size(), 4u);
  EXPECT_EQ(dropdown.Options()[3].image, "star");
  EXPECT_EQ(caption.Text(), "Low");

  // The repeated 2 is no change and stays silent. With four options, 9 becomes 3 and -4 becomes 0,
  // so the listener hears 2, 3 and 0.
  dropdown.SetValue(2);
  dropdown.SetValue(2);
  dropdown.SetValue(9);  // clamped to the last option
  dropdown.SetValue(-4);
  EXPECT_THAT(heard, ElementsAre(2, 3, 0));
  dropdown.SetValueWithoutNotify(1);
  EXPECT_EQ(dropdown.Value(), 1);
  EXPECT_EQ(caption.Text(), "Medium");
  EXPECT_THAT(heard, ElementsAre(2, 3, 0));

  // Clearing also returns the value to 0 and empties the caption, so no text of a removed option
  // stays on show.
  dropdown.ClearOptions();
  EXPECT_TRUE(dropdown.Options().empty());
  EXPECT_EQ(dropdown.Value(), 0);
  EXPECT_EQ(caption.Text(), "");
  dropdown.AddOptions(std::vector<std::string>{"Mobile", "KeyboardMouse"});
  dropdown.SetValueWithoutNotify(1);
  dropdown.RefreshShownValue();
  EXPECT_EQ(caption.Text(), "KeyboardMouse");
}

// The dropdown covers y from 480 to 520. The template is anchored along its bottom edge with its
// pivot at the top, so it reaches from 480 down to 360 and is 200 wide. Three rows of 40 fill
// those 120 units, and y = 420 falls in the second row, 440 to 400, which is option 1.
TEST_F(UITest, DropdownListOpensOnClickAndAnItemChoosesItsOption) {
  GameObject& object = MakeImage(*canvasObject, "InputType", {400, 500}, {200, 40});
  auto& dropdown = object.AddComponent<engine::Dropdown>();
  // The list hangs below the dropdown, as wide as it.
  RectTransform& list = MakeRect(object, "Template", {0, 0}, {0, 120}, {0, 0}, {1, 0}, {0.5f, 1});
  list.gameObject().SetActive(false);
  dropdown.SetTemplate(&list);
  dropdown.SetItemHeight(40);
  dropdown.AddOptions(std::vector<std::string>{"Mobile", "KeyboardMouse", "Gamepad"});
  std::vector<int> heard;
  dropdown.OnValueChanged().AddListener([&](int v) { heard.push_back(v); });

  Click({400, 500});
  ASSERT_TRUE(dropdown.IsExpanded());
  EXPECT_TRUE(list.gameObject().ActiveSelf());
  // An assertion, because the next check fetches the second row by index.
  ASSERT_EQ(list.transform().ChildCount(), 3u);
  EXPECT_EQ(list.transform().GetChild(1).gameObject().GetComponent<engine::TextLabel>()->Text(),
            "KeyboardMouse");
  // Second row: 40 to 80 below the dropdown's bottom edge at 480.
  Click({400, 420});
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_FALSE(list.gameObject().ActiveSelf());
  EXPECT_EQ(dropdown.Value(), 1);
  EXPECT_THAT(heard, ElementsAre(1));
  // The list is hidden as soon as an item is clicked, but its rows are only expected to be gone
  // after another frame.
  Tick();
  EXPECT_EQ(list.transform().ChildCount(), 0u);

  // Opened and closed again on the dropdown itself: no choice.
  Click({400, 500});
  Click({400, 500});
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_THAT(heard, ElementsAre(1));
}

TEST_F(UITest, CanvasGroupsCombineAlphaAndSwitches) {
  auto& outer = canvasObject->AddComponent<CanvasGroup>();
  GameObject& panel = MakeRect(*canvasObject, "Panel", {0, 0}, {100, 100}).gameObject();
  auto& inner = panel.AddComponent<CanvasGroup>();
  GameObject& icon = MakeImage(panel, "Icon", {50, 50}, {10, 10});
  auto* image = icon.GetComponent<engine::Image>();
  image->SetColor({1, 0, 0, 0.8f});
  outer.SetAlpha(0.5f);
  inner.SetAlpha(0.5f);
  EXPECT_NEAR(CanvasGroup::CombinedAlpha(icon), 0.25f, 1e-6f);
  EXPECT_NEAR(image->DrawnColor().a, 0.2f, 1e-6f);
  EXPECT_EQ(image->DrawnColor().r, 1.0f);

  // Leaves only the inner group's 0.5. Disabling the inner group further down gives the same
  // number for the opposite reason: only the outer one counts then.
  inner.SetIgnoreParentGroups(true);
  EXPECT_NEAR(CanvasGroup::CombinedAlpha(icon), 0.5f, 1e-6f);
  inner.SetIgnoreParentGroups(false);
  inner.SetEnabled(false);
  EXPECT_NEAR(CanvasGroup::CombinedAlpha(icon), 0.5f, 1e-6f);

  inner.SetEnabled(true);
  // Interaction and ray casts are separate switches, so an icon that cannot be used still catches
  // the pointer.
  outer.SetInteractable(false);
  EXPECT_FALSE(CanvasGroup::AllowsInteraction(icon));
  EXPECT_TRUE(CanvasGroup::AllowsRaycasts(icon));
  // Alpha is clamped when set, so 3 is stored as 1.
  outer.SetAlpha(3.0f);
  EXPECT_EQ(outer.Alpha(), 1.0f);
}

// Shown and Enabled move together: hiding the outline disables the component itself.
TEST_F(UITest, OutlineIsShownWhileEnabled) {
  auto& outline = Create("RunField").AddComponent<engine::Outline>();
  EXPECT_TRUE(outline.Shown());
  outline.SetShown(false);
  EXPECT_FALSE(outline.Enabled());
  EXPECT_FALSE(outline.Shown());
}

}  // namespace

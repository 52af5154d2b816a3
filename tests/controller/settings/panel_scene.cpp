/*
 * Builds the controller room, the settings panel and the bootstrap that joins them as one scene,
 * and plays the user's part in it. Load registers a builder that fills `built` and runs it; Reload
 * runs the same builder again, after which pointers taken from the old `built` are stale. The
 * input helpers put a press and its release in separate frames, and the geometry helpers supply
 * the screen points they aim at.
 */
#include "tests/controller/settings/panel_scene.h"

#include <gtest/gtest.h>

#include "engine/core/platform.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace panel_test {

using engine::GameObject;
using engine::Vector2;

PanelScene BuildPanelScene(engine::Scene& scene, const PanelSceneOptions& options) {
  PanelScene made;
  GameObject* first = options.bootstrapFirst ? &scene.CreateGameObject("Orvik Bootstrap") : nullptr;
  controller_test::ControllerSceneOptions room;
  room.inputType = options.initialInputType;
  room.wireController = false;
  made.controller = controller_test::BuildControllerScene(scene, room);

  SettingsPanelOptions panelOptions;
  panelOptions.isSaveInputType = options.isSaveInputType;
  made.panel = BuildSettingsPanel(scene, panelOptions);

  // The object may have been made first, but its component is added here in both cases, because it
  // refers to parts of the room and the panel.
  GameObject& object = first ? *first : scene.CreateGameObject("Orvik Bootstrap");
  auto& bootstrap = object.AddComponent<OrvikBootstrap>();
  bootstrap.inputConfigData.initialInputType = options.initialInputType;
  bootstrap.inputConfigData.adaptationInput = options.adaptationInput;
  bootstrap.playerInputTuner = *made.controller.tuner;
  bootstrap.settingsInputTuner = *made.panel.settingsInputTuner;
  bootstrap.player = *made.controller.player;
  bootstrap.settings = *made.panel.settings;
  made.bootstrap = &bootstrap;

  // Comes last so that the edit can reach the bootstrap too. Calling an empty std::function would
  // throw, hence the test.
  if (options.edit) options.edit(made);
  return made;
}

PanelTest::PanelTest() {
  engine::Screen::SetSize(1280, 720);
}

void PanelTest::Load(PanelSceneOptions sceneOptions) {
  // Stored before loading, since the builder reads the member whenever it runs, on a reload too.
  options = std::move(sceneOptions);
  engine::SceneManager::AddToBuild(
      "Controller", [this](engine::Scene& scene) { built = BuildPanelScene(scene, options); });
  engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildIndexOf("Controller"));
}

void PanelTest::Reload() {
  engine::SceneManager::LoadScene(engine::SceneManager::BuildIndexOf("Controller"));
  // LoadScene waits for the end of the frame; this Tick is what carries it out.
  Tick();
}

void PanelTest::PressKey(engine::KeyCode key) {
  systems.Input().PressKey(key);
  Tick();
  systems.Input().ReleaseKey(key);
  Tick();
}

void PanelTest::Click(Vector2 at) {
  systems.Input().MoveMouse(at);
  systems.Input().PressMouseButton(engine::MouseButton::kLeft);
  Tick();
  systems.Input().ReleaseMouseButton(engine::MouseButton::kLeft);
  Tick();
}

void PanelTest::Tap(Vector2 at) {
  // Finger 3 stays distinct from finger 7, which the lifecycle tests hold down.
  systems.Input().TouchDown(3, at);
  Tick();
  systems.Input().TouchUp(3, at);
  Tick();
}

void PanelTest::Drag(Vector2 from, Vector2 to) {
  systems.Input().MoveMouse(from);
  systems.Input().PressMouseButton(engine::MouseButton::kLeft);
  Tick();
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i) {
    // Moves by quarters, and i = 4 lands exactly on `to`.
    systems.Input().MoveMouse(Vector2::Lerp(from, to, static_cast<float>(i) / kSteps));
    Tick();
  }
  systems.Input().ReleaseMouseButton(engine::MouseButton::kLeft);
  Tick();
}

Vector2 PanelTest::CenterOf(const engine::Component& element) {
  const auto corners = element.GetComponent<engine::RectTransform>()->WorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

Vector2 PanelTest::PointFor(const engine::Slider& slider, float value) {
  // The handle's slide area is what the pointer moves along.
  const auto corners = slider.HandleRect()->ParentRect()->WorldCorners();
  // For a range of 0 to 20, the value 15 gives 0.75; on an area from x = 100 to 300 that is x =
  // 250. The range must not be empty.
  const float n = (value - slider.MinValue()) / (slider.MaxValue() - slider.MinValue());
  return {corners[0].x + n * (corners[2].x - corners[0].x), (corners[0].y + corners[2].y) / 2};
}

Vector2 PanelTest::ItemOf(const engine::Dropdown& dropdown, const std::string& text) {
  for (const engine::Transform* item : dropdown.Template()->transform().Children()) {
    const auto* label = item->gameObject().GetComponent<engine::TextLabel>();
    // Rows awaiting destruction can still be children of the template and are passed over.
    if (label && label->Text() == text && !item->gameObject().IsDestroyRequested()) {
      return CenterOf(*label);
    }
  }
  ADD_FAILURE() << "no open item \"" << text << "\"";
  // The failure does not stop the test, so the point returned lies off the screen.
  return {-1, -1};
}

}  // namespace panel_test

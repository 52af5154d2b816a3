#pragma once

#include <functional>
#include <string>

#include "controller/input/input_type.h"
#include "controller/input/settings_input/proxy_settings_input_handler.h"
#include "controller/input/settings_input/settings_input_tuner.h"
#include "controller/orvik_bootstrap.h"
#include "controller/settings/settings.h"
#include "controller/settings/settings_panel_builder.h"
#include "engine/core/scene.h"
#include "engine/input/key_code.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"
#include "tests/controller/support/controller_scene.h"
#include "tests/support/engine_test.h"

namespace panel_test {

// The saved key of the look sensitivity, as the panel composes it.
inline constexpr const char* kSensitivityKey = "sensivitySliderSensivitySetup";

// The controller test room with the settings canvas and the bootstrap, built as the game scene
// builds them.
struct PanelScene {
  controller_test::ControllerScene controller;
  SettingsPanel panel;
  OrvikBootstrap* bootstrap = nullptr;
};

struct PanelSceneOptions {
  InputType initialInputType = InputType::KeyboardMouse;
  bool adaptationInput = false;
  bool isSaveInputType = true;
  // The bootstrap's object made before every other (it still wakes with the scene, and its
  // input type then goes before the tuners that subscribed to it when the scene unloads).
  bool bootstrapFirst = false;
  // Runs on the built scene before it wakes: what a scene editor would change.
  std::function<void(PanelScene&)> edit;
};

PanelScene BuildPanelScene(engine::Scene& scene, const PanelSceneOptions& options);

// A 1280 x 720 screen (canvas units are pixels) and the room loaded as build index 0, driven
// only through the input feed and the UI event system.
class PanelTest : public testing_support::SceneTest {
 protected:
  PanelTest();

  void Load(PanelSceneOptions options = {});
  // Loads the same scene afresh, as the game reloads it: at the end of a frame.
  void Reload();

  void PressKey(engine::KeyCode key);
  void Click(engine::Vector2 at);
  void Tap(engine::Vector2 at);
  // Pointer down at `from`, dragged to `to` over a few frames, released there.
  void Drag(engine::Vector2 from, engine::Vector2 to);

  // The screen point at the centre of a UI element.
  static engine::Vector2 CenterOf(const engine::Component& element);
  // Where a click on the slider's track gives `value`.
  static engine::Vector2 PointFor(const engine::Slider& slider, float value);
  // The row of an open dropdown's list showing `text`.
  static engine::Vector2 ItemOf(const engine::Dropdown& dropdown, const std::string& text);

  bool PanelOpen() const { return built.panel.panel->ActiveSelf(); }
  ProxySettingsInputHandler& SettingsProxy() const {
    return static_cast<ProxySettingsInputHandler&>(
        built.panel.settingsInputTuner->CurrentSettingsInput());
  }

  PanelScene built;
  PanelSceneOptions options;
};

}  // namespace panel_test

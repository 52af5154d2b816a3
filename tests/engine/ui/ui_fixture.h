#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_test.h"

namespace ui_test {

using engine::GameObject;
using engine::PointerEventData;
using engine::RectTransform;
using engine::Vector2;

// Writes every pointer event it gets as "<label>.<Event>" into a shared journal and keeps the
// last event's data.
class PointerRecorder : public engine::Behaviour {
 public:
  PointerRecorder(std::vector<std::string>& journal, std::string label)
      : _journal(&journal), _label(std::move(label)) {}
  void OnPointerDown(const PointerEventData& e) override { Note("Down", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("Up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("Click", e); }
  void OnBeginDrag(const PointerEventData& e) override { Note("BeginDrag", e); }
  void OnDrag(const PointerEventData& e) override { Note("Drag", e); }
  void OnEndDrag(const PointerEventData& e) override { Note("EndDrag", e); }

  PointerEventData last;
  std::vector<PointerEventData> events;

 private:
  void Note(const char* what, const PointerEventData& e) {
    _journal->push_back(_label + "." + what);
    last = e;
    events.push_back(e);
  }
  std::vector<std::string>* _journal;
  std::string _label;
};

// A camera at `position` looking along +z, one world unit per `pixelsPerUnit` pixels around
// the centre of the 800 x 600 screen (an orthographic view).
class OrthographicCamera : public engine::EventCamera {
 public:
  OrthographicCamera(engine::Vector3 position, float pixelsPerUnit)
      : _position(position), _pixelsPerUnit(pixelsPerUnit) {}
  bool ScreenPointToRay(Vector2 screen, engine::Vector3& origin,
                        engine::Vector3& direction) const override {
    origin = _position + engine::Vector3{(screen.x - 400) / _pixelsPerUnit,
                                         (screen.y - 300) / _pixelsPerUnit, 0};
    direction = engine::Vector3::Forward();
    return true;
  }

 private:
  engine::Vector3 _position;
  float _pixelsPerUnit;
};

// An 800 x 600 screen with an overlay canvas at one canvas unit per pixel, the input and the
// event system in the runtime, and the mouse driven through the input feed.
class UITest : public testing_support::EngineTest {
 protected:
  UITest() {
    engine::Screen::SetSize(800, 600);
    runtime.AddSystem(input);
    runtime.AddSystem(events);
    canvasObject = &Create("Canvas");
    canvas = &canvasObject->AddComponent<engine::Canvas>();
  }

  // A child rectangle laid out in `parent`'s rectangle (anchors and pivot at the centre unless
  // given).
  RectTransform& MakeRect(GameObject& parent, const std::string& name, Vector2 position,
                          Vector2 size, Vector2 anchorMin = {0.5f, 0.5f},
                          Vector2 anchorMax = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject& object = ActiveScene().CreateGameObject(name, &parent.transform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetLayout(anchorMin, anchorMax, pivot, position, size);
    return rect;
  }
  // A rectangle with a ray-cast-target image, placed in canvas pixels by its centre.
  GameObject& MakeImage(GameObject& parent, const std::string& name, Vector2 center, Vector2 size) {
    RectTransform& rect = MakeRect(parent, name, center, size, {0, 0}, {0, 0});
    rect.gameObject().AddComponent<engine::Image>();
    return rect.gameObject();
  }
  PointerRecorder& Record(GameObject& object, const std::string& label) {
    return object.AddComponent<PointerRecorder>(journal, label);
  }

  void PressMouse(Vector2 at) {
    input.MoveMouse(at);
    input.PressMouseButton(engine::MouseButton::kLeft);
    Tick();
  }
  void MoveMouse(Vector2 to) {
    input.MoveMouse(to);
    Tick();
  }
  void ReleaseMouse(Vector2 at) {
    input.MoveMouse(at);
    input.ReleaseMouseButton(engine::MouseButton::kLeft);
    Tick();
  }
  void Click(Vector2 at) {
    PressMouse(at);
    ReleaseMouse(at);
  }

  engine::InputSystem input;
  engine::EventSystem events;
  GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  std::vector<std::string> journal;
};

}  // namespace ui_test

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_feed.h"

namespace app {

// Everything a run took from outside: the seed, and for every frame its length and what the
// devices fed before it. Played back on the same build it makes the same run, bit for bit.
//
// The file is text, one item a line, so a diff shows where two runs part:
//
//   restroom-loop input recording 1          the header; the number is the format's version
//   seed 1234                                the random seed, decimal
//   f 0x1.111112p-6                          a frame and its length in seconds
//   k+ 30 / k- 30                            key pressed / released (engine::KeyCode value)
//   m X Y                                    pointer moved to X Y (pixels)
//   d DX DY                                  motion of a locked pointer
//   b+ 0 / b- 0                              mouse button pressed / released (0 left, 1 right,
//                                            2 middle)
//   t+ ID X Y / t~ ID X Y / t- ID X Y / tc ID  finger down / dragged / up / cancelled
//   p+ PAD / p- PAD                          gamepad connected / disconnected (the device's id)
//   pa PAD AXIS V                            a stick or trigger moved to V (engine::GamepadAxis
//                                            value; V -1..1 from the desktop)
//   pb+ PAD B / pb- PAD B                    gamepad button pressed / released
//                                            (engine::GamepadButton value)
//   end FRAMES HASH                          the frame count and the final state's hash (hex)
//
// Events belong to the frame line above them. Numbers of pixels and seconds are hexadecimal
// floats, so they read back to the same bits. Nothing follows the end line.
struct InputRecording {
  static constexpr int kVersion = 1;

  // The events of every device the input system takes, as it queues them.
  using Kind = engine::InputEventKind;
  struct Event {
    Kind kind = Kind::kKeyDown;
    int code = 0;    // key, button or finger; a gamepad's id
    float x = 0.0f;  // a gamepad axis' value
    float y = 0.0f;
    int part = 0;  // a gamepad's axis or button
  };
  struct Frame {
    float seconds = 0.0f;
    std::vector<Event> events;
  };

  std::uint64_t seed = 0;
  std::vector<Frame> frames;
  std::uint64_t finalHash = 0;

  // The whole file.
  std::string Text() const;
  // Reads a recording; on a fault returns nothing and sets `error` to a message naming the line.
  static std::optional<InputRecording> Parse(const std::string& text, std::string& error);
  // Reads a file; a file that cannot be read is an error as a fault in it is.
  static std::optional<InputRecording> Load(const std::string& path, std::string& error);
  bool Save(const std::string& path, std::string& error) const;

  // Feeds one event to the input system as its device once did.
  static void Feed(const Event& event, engine::InputFeed& feed);
};

// An input feed that passes everything on and notes it in the recording's current frame.
class RecordingFeed final : public engine::InputFeed {
 public:
  RecordingFeed(engine::InputFeed& target, InputRecording::Frame& frame)
      : _target(target), _frame(frame) {}

  void PressKey(engine::KeyCode key) override;
  void ReleaseKey(engine::KeyCode key) override;
  void MoveMouse(engine::Vector2 position) override;
  void MoveMouseBy(engine::Vector2 delta) override;
  void PressMouseButton(engine::MouseButton button) override;
  void ReleaseMouseButton(engine::MouseButton button) override;
  void TouchDown(int fingerId, engine::Vector2 position) override;
  void Drag(int fingerId, engine::Vector2 position) override;
  void TouchUp(int fingerId, engine::Vector2 position) override;
  void TouchCancel(int fingerId) override;
  void ConnectGamepad(int id) override;
  void DisconnectGamepad(int id) override;
  void MoveGamepadAxis(int id, engine::GamepadAxis axis, float value) override;
  void PressGamepadButton(int id, engine::GamepadButton button) override;
  void ReleaseGamepadButton(int id, engine::GamepadButton button) override;

 private:
  void Note(InputRecording::Kind kind, int code, engine::Vector2 value = {}, int part = 0);
  engine::InputFeed& _target;
  InputRecording::Frame& _frame;
};

}  // namespace app

#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/input_feed.h"
#include "engine/input/key_code.h"

union SDL_Event;

namespace engine::desktop {

// Turns SDL's keyboard, mouse and finger events into the engine's device feed: scan codes (so
// WASD stays where it is on any layout) become KeyCodes, positions become pixels with the origin
// at the bottom left, locked-cursor motion becomes relative motion, and SDL's 64-bit finger ids
// become small finger ids handed out in order (the first finger down is 0). Game controllers come
// through SDL's game-controller API: a plugged-in pad is opened and fed as connected under its
// instance id, its sticks as -1..1 with up positive, its triggers as 0..1, its buttons by place.
class SdlInputTranslator {
 public:
  // The drawable size in pixels and the window size in SDL's coordinates (they differ on
  // high-DPI screens).
  void SetSurface(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight);

  // While the cursor is locked the mouse reports motion only.
  void SetRelativeMode(bool relative) { _relative = relative; }

  // True when the event was an input event and went to the feed.
  bool Translate(const SDL_Event& event, InputFeed& feed);
  // The window lost focus: everything held is let go, so no key stays stuck down.
  void ReleaseAll(InputFeed& feed);

  static KeyCode FromScancode(int scancode);
  // False for SDL buttons and axes the game has no use for (the guide button, paddles...).
  static bool FromControllerButton(int sdlButton, GamepadButton& out);
  static bool FromControllerAxis(int sdlAxis, GamepadAxis& out);

 private:
  int FingerSlot(std::int64_t sdlFinger, bool create);
  Vector2 FromWindow(float x, float y) const;
  Vector2 FromNormalized(float x, float y) const;

  bool _relative = false;
  int _pixelWidth = 1280, _pixelHeight = 720;
  int _windowWidth = 1280, _windowHeight = 720;
  std::vector<KeyCode> _held;
  std::vector<MouseButton> _buttons;
  std::vector<std::int64_t> _fingers;  // index: engine finger id; -1: free
  struct Pad {
    int id;
    void* controller;  // SDL_GameController*, null when the event came without one to open
    std::vector<GamepadButton> held;
  };
  Pad* FindPad(int id);
  std::vector<Pad> _pads;
};

}  // namespace engine::desktop

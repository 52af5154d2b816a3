/*
 * Turns SDL events into calls on an InputFeed: keys, mouse, fingers and game controllers each go
 * through a lookup or a coordinate conversion before they reach it. Translate is the entry point,
 * and its result tells the caller whether the event was taken. On the way it records what is down
 * (keys, mouse buttons, finger slots, buttons per pad), and ReleaseAll replays that record as
 * releases. SetSurface supplies the sizes that pointer positions are scaled by, so it has to be
 * called again whenever the window or its pixel size changes.
 */
#include "engine/desktop/sdl_input.h"

#include <SDL.h>

#include <algorithm>

namespace engine::desktop {
namespace {

// False leaves `out` unwritten, so callers must test the result before reading it. Buttons beyond
// these three, such as the side buttons, end up here as false and Translate ignores them.
bool MouseButtonOf(Uint8 sdl, MouseButton& out) {
  switch (sdl) {
    case SDL_BUTTON_LEFT:
      out = MouseButton::kLeft;
      return true;
    case SDL_BUTTON_RIGHT:
      out = MouseButton::kRight;
      return true;
    case SDL_BUTTON_MIDDLE:
      out = MouseButton::kMiddle;
      return true;
    default:
      return false;
  }
}

// The largest value of SDL's signed 16-bit axis. The negative end reaches one further, to -32768,
// which is why the quotient is clamped where this is used.
constexpr float kAxisRange = 32767.0f;

}  // namespace

// Face buttons are mapped by where they sit rather than by letter: SDL's A is the bottom one, so
// it becomes kSouth. False leaves `out` unwritten.
bool SdlInputTranslator::FromControllerButton(int sdlButton, GamepadButton& out) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
      out = GamepadButton::kSouth;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      out = GamepadButton::kEast;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      out = GamepadButton::kWest;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      out = GamepadButton::kNorth;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      out = GamepadButton::kBack;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      out = GamepadButton::kStart;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      out = GamepadButton::kLeftStick;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      out = GamepadButton::kRightStick;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      out = GamepadButton::kLeftShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      out = GamepadButton::kRightShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      out = GamepadButton::kDPadUp;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      out = GamepadButton::kDPadDown;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      out = GamepadButton::kDPadLeft;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      out = GamepadButton::kDPadRight;
      return true;
    default:
      return false;
  }
}

// Triggers come through as axes too, not as buttons. As with the buttons, `out` is only written
// when the result is true.
bool SdlInputTranslator::FromControllerAxis(int sdlAxis, GamepadAxis& out) {
  switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      out = GamepadAxis::kLeftX;
      return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
      out = GamepadAxis::kLeftY;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      out = GamepadAxis::kRightX;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      out = GamepadAxis::kRightY;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      out = GamepadAxis::kLeftTrigger;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      out = GamepadAxis::kRightTrigger;
      return true;
    default:
      return false;
  }
}

// `id` is SDL's joystick instance id, not a device index. The pointer leads into _pads itself, so
// it must not be used after a pad is added or removed.
SdlInputTranslator::Pad* SdlInputTranslator::FindPad(int id) {
  for (Pad& pad : _pads) {
    if (pad.id == id) return &pad;
  }
  return nullptr;
}

// Scancodes name physical key positions, so the result doesn't follow the keyboard layout. Ranges
// are mapped by offset: SDL_SCANCODE_C is 2 past A and gives kA + 2. This relies on KeyCode
// keeping its letters, 1 to 9 and F1 to F12 consecutive and in SDL's order.
KeyCode SdlInputTranslator::FromScancode(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::kA) + (scancode - SDL_SCANCODE_A));
  }
  // SDL orders the digit row 1..9, 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::kAlpha1) + (scancode - SDL_SCANCODE_1));
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::kF1) + (scancode - SDL_SCANCODE_F1));
  }
  switch (scancode) {
    case SDL_SCANCODE_0:
      return KeyCode::kAlpha0;
    case SDL_SCANCODE_SPACE:
      return KeyCode::kSpace;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::kLeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::kRightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::kLeftControl;
    case SDL_SCANCODE_RCTRL:
      return KeyCode::kRightControl;
    case SDL_SCANCODE_LALT:
      return KeyCode::kLeftAlt;
    case SDL_SCANCODE_RALT:
      return KeyCode::kRightAlt;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::kEscape;
    case SDL_SCANCODE_TAB:
      return KeyCode::kTab;
    // Both Enter keys give the same code, so the game can't tell them apart.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::kReturn;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::kBackspace;
    case SDL_SCANCODE_UP:
      return KeyCode::kUpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::kDownArrow;
    case SDL_SCANCODE_LEFT:
      return KeyCode::kLeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::kRightArrow;
    default:
      return KeyCode::kNone;
  }
}

void SdlInputTranslator::SetSurface(int pixelWidth, int pixelHeight, int windowWidth,
                                    int windowHeight) {
  // At least 1 each, because the window sizes are divisors in the scaling below and a zero would
  // make positions infinite or NaN.
  _pixelWidth = std::max(pixelWidth, 1);
  _pixelHeight = std::max(pixelHeight, 1);
  _windowWidth = std::max(windowWidth, 1);
  _windowHeight = std::max(windowHeight, 1);
}

// Scales window units to pixels and flips y, since SDL counts down from the top and the result
// counts up from the bottom. With a 800 x 600 window of 1600 x 1200 pixels, (100, 50) becomes
// (200, 1200 - 100) = (200, 1100).
Vector2 SdlInputTranslator::FromWindow(float x, float y) const {
  const float sx = static_cast<float>(_pixelWidth) / static_cast<float>(_windowWidth);
  const float sy = static_cast<float>(_pixelHeight) / static_cast<float>(_windowHeight);
  return {x * sx, static_cast<float>(_pixelHeight) - y * sy};
}

// SDL gives finger positions as fractions of the window, so only the pixel size matters here. On
// 1600 x 1200 pixels, (0.25, 0.25) becomes (400, 900).
Vector2 SdlInputTranslator::FromNormalized(float x, float y) const {
  return {x * static_cast<float>(_pixelWidth), (1.0f - y) * static_cast<float>(_pixelHeight)};
}

// Maps SDL's finger id to a small index that stays the same while the finger is down. The index is
// the position in _fingers, where -1 marks a free slot. With fingers 7 and 9 in slots 0 and 1,
// lifting 7 leaves {-1, 9}, and a new finger 12 takes slot 0 while 9 keeps slot 1. Without
// `create`, an unknown finger gives -1.
int SdlInputTranslator::FingerSlot(std::int64_t sdlFinger, bool create) {
  for (std::size_t i = 0; i < _fingers.size(); ++i) {
    if (_fingers[i] == sdlFinger) return static_cast<int>(i);
  }
  if (!create) return -1;
  // The lowest free id, as phones number fingers.
  for (std::size_t i = 0; i < _fingers.size(); ++i) {
    if (_fingers[i] == -1) {
      _fingers[i] = sdlFinger;
      return static_cast<int>(i);
    }
  }
  _fingers.push_back(sdlFinger);
  return static_cast<int>(_fingers.size() - 1);
}

// True means the event was consumed, even if nothing was fed, as with a key's auto-repeat. False
// means it has no meaning here: an unmapped key or button, an unknown finger, or another event
// type.
bool SdlInputTranslator::Translate(const SDL_Event& event, InputFeed& feed) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyCode key = FromScancode(event.key.keysym.scancode);
      if (key == KeyCode::kNone) return false;
      // Auto-repeat is not a new press.
      if (event.type == SDL_KEYDOWN) {
        if (event.key.repeat) return true;
        // Each key is listed once, so ReleaseAll releases it once.
        if (std::find(_held.begin(), _held.end(), key) == _held.end()) _held.push_back(key);
        feed.PressKey(key);
      } else {
        std::erase(_held, key);
        feed.ReleaseKey(key);
      }
      return true;
    }
    case SDL_MOUSEMOTION:
      // Touches arrive as finger events; SDL's mouse copies of them would count twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      // In relative mode only the movement counts, so y is negated rather than subtracted from the
      // height. At a scale of 2, a motion of (3, 4) is fed as (6, -8).
      if (_relative) {
        const float sx = static_cast<float>(_pixelWidth) / static_cast<float>(_windowWidth);
        const float sy = static_cast<float>(_pixelHeight) / static_cast<float>(_windowHeight);
        feed.MoveMouseBy({static_cast<float>(event.motion.xrel) * sx,
                          -static_cast<float>(event.motion.yrel) * sy});
      } else {
        feed.MoveMouse(
            FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      }
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return false;
      MouseButton button;
      if (!MouseButtonOf(event.button.button, button)) return false;
      // The position goes first, so that the press or release is fed with the pointer already
      // where the click happened. Relative mode has no meaningful position to send.
      if (!_relative) {
        feed.MoveMouse(
            FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      }
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        if (std::find(_buttons.begin(), _buttons.end(), button) == _buttons.end()) {
          _buttons.push_back(button);
        }
        feed.PressMouseButton(button);
      } else {
        std::erase(_buttons, button);
        feed.ReleaseMouseButton(button);
      }
      return true;
    }
    case SDL_FINGERDOWN: {
      const int id = FingerSlot(event.tfinger.fingerId, true);
      feed.TouchDown(id, FromNormalized(event.tfinger.x, event.tfinger.y));
      return true;
    }
    case SDL_FINGERMOTION: {
      const int id = FingerSlot(event.tfinger.fingerId, false);
      // The finger has no slot, for instance because ReleaseAll emptied them while it was still
      // down. Its remaining motion and lift are then ignored until it touches again.
      if (id < 0) return false;
      feed.Drag(id, FromNormalized(event.tfinger.x, event.tfinger.y));
      return true;
    }
    case SDL_FINGERUP: {
      const int id = FingerSlot(event.tfinger.fingerId, false);
      if (id < 0) return false;
      feed.TouchUp(id, FromNormalized(event.tfinger.x, event.tfinger.y));
      // Marked free rather than erased, because erasing would shift the slots of the fingers still
      // down.
      _fingers[static_cast<std::size_t>(id)] = -1;
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is a device index here; everything after names the pad by its instance id.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (!controller) return false;
      const int id =
          static_cast<int>(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)));
      if (FindPad(id)) {
        SDL_GameControllerClose(controller);  // SDL opened it again: keep the first handle
        return true;
      }
      // The pad list holds the open handle from here on; it is closed when the device is removed.
      _pads.push_back({id, controller, {}});
      feed.ConnectGamepad(id);
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const int id = static_cast<int>(event.cdevice.which);
      if (Pad* pad = FindPad(id)) {
        // The handle is closed before the entry is erased, as `pad` points into the list and is
        // invalid afterwards.
        if (pad->controller)
          SDL_GameControllerClose(static_cast<SDL_GameController*>(pad->controller));
        std::erase_if(_pads, [id](const Pad& p) { return p.id == id; });
      }
      feed.DisconnectGamepad(id);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      GamepadAxis axis;
      if (!FromControllerAxis(event.caxis.axis, axis)) return false;
      // -32768 / 32767 is slightly below -1, so the clamp brings it back into range.
      float value = std::clamp(static_cast<float>(event.caxis.value) / kAxisRange, -1.0f, 1.0f);
      // SDL's sticks read down positive; the game's read up positive.
      if (axis == GamepadAxis::kLeftY || axis == GamepadAxis::kRightY) value = -value;
      feed.MoveGamepadAxis(static_cast<int>(event.caxis.which), axis, value);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton button;
      if (!FromControllerButton(event.cbutton.button, button)) return false;
      const int id = static_cast<int>(event.cbutton.which);
      Pad* pad = FindPad(id);
      if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        // Held buttons are kept per pad, so that ReleaseAll can name the pad each release belongs
        // to.
        if (pad && std::find(pad->held.begin(), pad->held.end(), button) == pad->held.end()) {
          pad->held.push_back(button);
        }
        feed.PressGamepadButton(id, button);
      } else {
        if (pad) std::erase(pad->held, button);
        feed.ReleaseGamepadButton(id, button);
      }
      return true;
    }
    default:
      return false;
  }
}

// Feeds a release for everything recorded as down, so nothing stays pressed when the matching SDL
// events won't arrive. Pads stay open and connected; only their buttons and axes are reset.
void SdlInputTranslator::ReleaseAll(InputFeed& feed) {
  for (KeyCode key : _held) feed.ReleaseKey(key);
  _held.clear();
  for (MouseButton button : _buttons) feed.ReleaseMouseButton(button);
  _buttons.clear();
  for (std::size_t i = 0; i < _fingers.size(); ++i) {
    // Cancelled rather than lifted, so the feed can tell an interrupted touch from a finished one.
    // Free slots are skipped.
    if (_fingers[i] != -1) feed.TouchCancel(static_cast<int>(i));
  }
  _fingers.clear();
  // SDL sends no pad events while the window is in the background: a held button or a pushed
  // stick would stay so.
  for (Pad& pad : _pads) {
    for (GamepadButton button : pad.held) feed.ReleaseGamepadButton(pad.id, button);
    pad.held.clear();
    // Axis positions aren't recorded, so every axis, triggers included, is put back to rest
    // whether or not it had moved. The loop needs the GamepadAxis values to run from 0 up to
    // kCount without gaps.
    for (int a = 0; a < static_cast<int>(GamepadAxis::kCount); ++a) {
      feed.MoveGamepadAxis(pad.id, static_cast<GamepadAxis>(a), 0.0f);
    }
  }
}

}  // namespace engine::desktop

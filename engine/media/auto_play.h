#pragma once

#include "engine/core/time.h"

namespace engine {

// Play on awake for the media components: armed when the component is enabled, unless a
// behaviour played or stopped it earlier in that frame; any later play or stop in the frame
// disarms it. The media system fires it after the behaviours' Update, so a script's Awake or
// Start decides, whatever the order of the components.
class AutoPlay {
 public:
  void Arm() {
    if (_controlFrame != engine::Time::FrameCount()) _armed = true;
  }
  // A play or stop by code.
  void TakeControl() {
    _armed = false;
    _controlFrame = engine::Time::FrameCount();
  }
  void Disarm() { _armed = false; }
  // True once if armed.
  bool Fire() {
    const bool armed = _armed;
    _armed = false;
    return armed;
  }

 private:
  bool _armed = false;
  int _controlFrame = -1;
};

}  // namespace engine

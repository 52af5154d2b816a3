#pragma once

#include "engine/core/runtime.h"

namespace engine {

// Advances the media components of the active scene; add it to the runtime once
// (runtime.AddSystem). In each frame:
//   start of the frame  audio clocks move on by the real frame time: sounds that have run their
//                       length end (and their voices are released on the device);
//   after Update        pending play-on-awake starts (sources, emitters, legacy animations), then
//                       animators (scaled time, or real time in their unscaled mode), legacy
//                       animations and particle emitters (scaled time), each only while enabled
//                       and on an active object;
//   last                the positions of placed voices and the listener go to the audio device,
//                       and whether the game is paused (the device holds every voice then).
// While the game is paused the clocks stand still and nothing after Update runs.
class MediaSystem final : public RuntimeSystem {
 public:
  void ReadInput() override;
  void AdvanceTimers() override;
  void Present() override;
};

}  // namespace engine

/*
 * Holds the one current device pointer behind Audio; it starts at a null device, so Device() can
 * be used before any SetDevice call.
 */
#include "engine/media/audio_device.h"

namespace engine {
namespace {

AudioDevice*& Current() {
  static NullAudioDevice null;
  static AudioDevice* current = &null;
  return current;
}

}  // namespace

AudioDevice& Audio::Device() {
  return *Current();
}

void Audio::SetDevice(AudioDevice* device) {
  static NullAudioDevice null;
  Current() = device ? device : &null;
}

VoiceId Audio::NextVoiceId() {
  static VoiceId next = 1;
  return next++;
}

}  // namespace engine

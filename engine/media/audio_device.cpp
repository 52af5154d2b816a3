#include "engine/media/audio_device.h"

namespace engine {
namespace {

AudioDevice*& Current() {
  static NullAudioDevice null;
  static AudioDevice* current = &null;
  return current;
}

bool& HeadphonesWish() {
  static bool on = false;
  return on;
}

}  // namespace

AudioDevice& Audio::Device() {
  return *Current();
}

void Audio::SetDevice(AudioDevice* device) {
  static NullAudioDevice null;
  Current() = device ? device : &null;
  if (device) device->SetHeadphones(HeadphonesWish());
}

bool Audio::Headphones() {
  return HeadphonesWish();
}

void Audio::SetHeadphones(bool on) {
  if (HeadphonesWish() == on) return;
  HeadphonesWish() = on;
  Current()->SetHeadphones(on);
}

VoiceId Audio::NextVoiceId() {
  static VoiceId next = 1;
  return next++;
}

}  // namespace engine

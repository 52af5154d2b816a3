/*
 * Keeps the current output device, the headphones choice and the voice id counter in one
 * process-wide record. The record owns a null device that stands in when no other is installed, so
 * Device() can return a reference.
 */
#include "engine/media/audio_device.h"

#include "engine/core/engine_context.h"

namespace engine {
namespace {

struct Output {
  NullAudioDevice null;
  AudioDevice* current = &null;
  bool headphones = false;
  VoiceId nextVoice = 1;
};

// Voice ids keep counting: one is never given twice in a process.
void ResetOutput(Output& output) {
  output.current = &output.null;
  output.headphones = false;
}

Output& TheOutput() {
  static Output& output = EngineContext::Process().Hold<Output>(&ResetOutput);
  return output;
}

AudioDevice*& Current() {
  return TheOutput().current;
}

bool& HeadphonesWish() {
  return TheOutput().headphones;
}

}  // namespace

AudioDevice& Audio::Device() {
  return *Current();
}

void Audio::SetDevice(AudioDevice* device) {
  Current() = device ? device : &TheOutput().null;
  if (device) device->SetHeadphones(HeadphonesWish());
}

bool Audio::Headphones() {
  return HeadphonesWish();
}

void Audio::SetHeadphones(bool on) {
  if (HeadphonesWish() == on) return;
  // Stored as well as passed on, because SetDevice hands the stored choice to a device installed
  // later.
  HeadphonesWish() = on;
  Current()->SetHeadphones(on);
}

VoiceId Audio::NextVoiceId() {
  return TheOutput().nextVoice++;
}

}  // namespace engine

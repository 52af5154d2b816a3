/*
 * Pulls the mix from a recorder output once per Present, hands it to the listener and then to the
 * WAV file. The unscaled frame times add up to a clock, and the count of frames already rendered
 * tells where the next block starts. The destructor finishes the file before it gives up the audio
 * device.
 */
#include "engine/desktop/mix_recorder.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/media/audio_device.h"

namespace engine::desktop {

MixRecorder::MixRecorder(const std::string& path, int sampleRate)
    : _output(AudioOutput::OpenRecorder(sampleRate)), _path(path) {
  Audio::SetDevice(_output.get());
  if (path.empty()) return;
  std::string error;
  if (!_file.Open(path, _output->SampleRate(), 2, error)) {
    Debug::LogWarning("The sound cannot be written to \"" + path + "\" (" + error +
                      "): the game goes on without recording it.");
  }
}

MixRecorder::~MixRecorder() {
  Finish();
  // Another device may have been installed since, and that one has to stay.
  if (&Audio::Device() == _output.get()) Audio::SetDevice(nullptr);
}

void MixRecorder::Finish() {
  std::string error;
  if (_file.IsOpen() && !_file.Close(error)) {
    Debug::LogWarning("The sound file \"" + _path + "\" could not be finished (" + error + ").");
  }
}

void MixRecorder::Present() {
  _seconds += Time::UnscaledDeltaTime();
  // Rounding the running total keeps errors from adding up: at 48000 Hz, steps of 1/144 s render
  // 333, 334 and 333 frames, 1000 in all.
  const auto due = static_cast<std::uint64_t>(std::llround(_seconds * _output->SampleRate()));
  if (due <= _rendered) return;
  const std::size_t frames = static_cast<std::size_t>(due - _rendered);
  _buffer.resize(2 * frames);
  _output->Render(_buffer.data(), static_cast<int>(frames));
  _rendered = due;
  if (listener) listener(_buffer.data(), frames);
  std::string error;
  if (_file.IsOpen() && !_file.Write(_buffer.data(), frames, error)) {
    Debug::LogWarning("Writing the sound to \"" + _path + "\" failed (" + error +
                      "): the game goes on without recording it.");
  }
}

}  // namespace engine::desktop

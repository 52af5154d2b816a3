#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/desktop/audio_output.h"
#include "engine/desktop/wave_file.h"

namespace engine::desktop {

// Renders the game's own mix, the OpenAL Soft mixer a sound card would hear, into a WAV file
// instead of a device: stereo 32-bit float. Each frame, after the sounds were updated, it renders
// exactly as many samples as the frame lasted (the fractions carried over), so a run with a
// fixed frame step gives the same file every time. Installs its mixer as the audio device for
// as long as it lives; add it to the runtime after the engine's systems.
class MixRecorder final : public RuntimeSystem {
 public:
  static constexpr int kSampleRate = 48000;

  // An empty path renders without writing (a meter may still listen). A file that cannot be
  // written costs one warning and the run goes on without it.
  explicit MixRecorder(const std::string& path, int sampleRate = kSampleRate);
  ~MixRecorder() override;
  MixRecorder(const MixRecorder&) = delete;
  MixRecorder& operator=(const MixRecorder&) = delete;

  bool Writing() const { return _file.IsOpen(); }
  AudioOutput& Output() { return *_output; }
  std::uint64_t FramesRendered() const { return _rendered; }
  // Each frame's render, as it was made (interleaved stereo, `frames` frames).
  std::function<void(const float* interleaved, std::size_t frames)> listener;

  // Ends the file (its header written); later frames are still rendered, not written.
  void Finish();

  void Present() override;

 private:
  std::unique_ptr<AudioOutput> _output;
  WaveWriter _file;
  std::string _path;
  double _seconds = 0.0;
  std::uint64_t _rendered = 0;
  std::vector<float> _buffer;
};

}  // namespace engine::desktop

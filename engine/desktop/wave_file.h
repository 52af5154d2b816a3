#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace engine::desktop {

// A WAV file written as it grows: 32-bit float samples, interleaved; the sizes in its header are
// filled in by Close (and by the destructor), so a file cut short still reads up to its last
// whole write.
class WaveWriter {
 public:
  WaveWriter() = default;
  ~WaveWriter();
  WaveWriter(const WaveWriter&) = delete;
  WaveWriter& operator=(const WaveWriter&) = delete;

  // False, with the reason in `error`, when the file cannot be created.
  bool Open(const std::string& path, int sampleRate, int channels, std::string& error);
  bool IsOpen() const { return _file != nullptr; }
  // `frames` frames of `channels` samples each; false (and the file closed) when the write
  // failed, with the reason in `error`.
  bool Write(const float* interleaved, std::size_t frames, std::string& error);
  // Writes the sizes and closes; false when that failed.
  bool Close(std::string& error);
  std::uint64_t FramesWritten() const { return _frames; }

 private:
  std::FILE* _file = nullptr;
  int _channels = 0;
  std::uint64_t _frames = 0;
};

// A WAV file's samples as floats in [-1, 1], interleaved.
struct WaveData {
  int sampleRate = 0;
  int channels = 0;
  std::vector<float> samples;
  std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// Reads 16-bit PCM and 32-bit float files (also in the extensible format OpenAL Soft's wave
// backend writes); false, with the reason in `error`, for anything else.
bool ReadWave(const std::string& path, WaveData& out, std::string& error);

}  // namespace engine::desktop

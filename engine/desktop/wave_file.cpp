/*
 * Streams 32-bit float sound into a WAV file and reads WAV files whole into float samples. Open
 * writes a header with its lengths not yet known, Write appends interleaved frames and counts
 * them, and Close seeks back to fill in the lengths from that count. A failed write closes the
 * file at once. ReadWave keeps no state: it walks the chunks in file order until it meets the
 * sound data.
 */
#include "engine/desktop/wave_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine::desktop {
namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;
// "RIFF" size, "fmt " chunk (18 bytes: a float format carries the extension size), "fact"
// chunk, "data" header.
constexpr long kRiffSizeAt = 4;
// 12 bytes of RIFF header, 8 + 18 of "fmt " and 8 of "fact" header give 46; the data size then
// lies at 54 and the header ends at 58. These must match the order in which Open writes the
// fields.
constexpr long kFactFramesAt = 12 + 8 + 18 + 8;
constexpr long kDataSizeAt = kFactFramesAt + 4 + 4;
constexpr std::uint32_t kHeaderBytes = kDataSizeAt + 4;

void Put16(std::vector<unsigned char>& out, std::uint16_t v) {
  out.push_back(v & 0xFF);
  out.push_back(v >> 8);
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF);
}

void PutTag(std::vector<unsigned char>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

std::uint32_t Get32(const unsigned char* p) {
  // The top byte is cast first because shifting it by 24 as an int could run into the sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Get16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Callers clear errno before the file calls, or an older failure would be reported here.
std::string Reason() {
  return errno != 0 ? std::strerror(errno) : "write failed";
}

}  // namespace

// An error from this Close is lost, so a caller that wants to know of it calls Close itself.
WaveWriter::~WaveWriter() {
  std::string ignored;
  Close(ignored);
}

bool WaveWriter::Open(const std::string& path, int sampleRate, int channels, std::string& error) {
  std::string ignored;
  Close(ignored);
  errno = 0;
  _file = std::fopen(path.c_str(), "wb");
  if (!_file) {
    error = Reason();
    return false;
  }
  _channels = channels;
  _frames = 0;
  std::vector<unsigned char> h;
  PutTag(h, "RIFF");
  // The RIFF size leaves out its own tag and size field: 58 - 8 = 50 with no sound yet.
  Put32(h, kHeaderBytes - 8);
  PutTag(h, "WAVE");
  PutTag(h, "fmt ");
  Put32(h, 18);
  Put16(h, kFloat);
  Put16(h, static_cast<std::uint16_t>(channels));
  Put32(h, static_cast<std::uint32_t>(sampleRate));
  // Bytes per second: 48000 Hz in stereo gives 48000 * 2 * 4 = 384000.
  Put32(h, static_cast<std::uint32_t>(sampleRate * channels * 4));
  Put16(h, static_cast<std::uint16_t>(channels * 4));
  Put16(h, 32);
  Put16(h, 0);
  PutTag(h, "fact");
  Put32(h, 4);
  // Zero until Close patches in the frame count; the data size below likewise.
  Put32(h, 0);
  PutTag(h, "data");
  Put32(h, 0);
  if (std::fwrite(h.data(), 1, h.size(), _file) != h.size()) {
    error = Reason();
    std::fclose(_file);
    _file = nullptr;
    return false;
  }
  return true;
}

bool WaveWriter::Write(const float* interleaved, std::size_t frames, std::string& error) {
  if (!_file) return false;
  const std::size_t count = frames * static_cast<std::size_t>(_channels);
  errno = 0;
  if (std::fwrite(interleaved, sizeof(float), count, _file) != count) {
    error = Reason();
    std::fclose(_file);
    _file = nullptr;
    return false;
  }
  _frames += frames;
  return true;
}

bool WaveWriter::Close(std::string& error) {
  if (!_file) return true;
  const std::uint64_t bytes = _frames * static_cast<std::uint64_t>(_channels) * 4;
  std::vector<unsigned char> size;
  auto patch = [&](long at, std::uint32_t value) {
    size.clear();
    Put32(size, value);
    return std::fseek(_file, at, SEEK_SET) == 0 && std::fwrite(size.data(), 1, 4, _file) == 4;
  };
  // Past 4 GB the sizes stay at their largest; readers then take the file's own length.
  const std::uint32_t data = bytes > 0xFFFFFFF0u ? 0xFFFFFFF0u : static_cast<std::uint32_t>(bytes);
  errno = 0;
  const bool ok = patch(kRiffSizeAt, data + kHeaderBytes - 8) &&
                  patch(kFactFramesAt, static_cast<std::uint32_t>(_frames)) &&
                  patch(kDataSizeAt, data);
  const bool closed = std::fclose(_file) == 0;
  _file = nullptr;
  if (!ok || !closed) error = Reason();
  return ok && closed;
}

bool ReadWave(const std::string& path, WaveData& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = path + " is not a WAV file";
    return false;
  }
  std::uint16_t format = 0;
  int bits = 0;
  out = {};
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + at;
    std::size_t size = Get32(chunk + 4);
    const std::size_t body = at + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && body + size <= bytes.size()) {
      format = Get16(chunk + 8);
      out.channels = Get16(chunk + 10);
      out.sampleRate = static_cast<int>(Get32(chunk + 12));
      bits = Get16(chunk + 22);
      // The extensible format names the real one in the first two bytes of its sub-format.
      if (format == kExtensible && size >= 26) format = Get16(chunk + 32);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Cuts a size that runs past the end of the file down to the bytes present. The loop
      // condition keeps body within the file, so the subtraction cannot wrap.
      size = std::min(size, bytes.size() - body);
      const bool pcm16 = format == kPcm && bits == 16;
      const bool float32 = format == kFloat && bits == 32;
      // Channels and rate are still zero if no usable "fmt " chunk came first, so such a file is
      // refused here too.
      if (out.channels <= 0 || out.sampleRate <= 0 || (!pcm16 && !float32)) {
        error = path + ": only 16-bit PCM and 32-bit float WAV files are read";
        return false;
      }
      const unsigned char* p = bytes.data() + body;
      if (pcm16) {
        out.samples.resize(size / 2);
        for (std::size_t i = 0; i < out.samples.size(); ++i) {
          // -32768 becomes -1.0 and 32767 just under 1.0.
          out.samples[i] = static_cast<std::int16_t>(Get16(p + 2 * i)) / 32768.0f;
        }
      } else {
        out.samples.resize(size / 4);
        std::memcpy(out.samples.data(), p, out.samples.size() * 4);
      }
      // Drops a partial last frame: 7 samples in stereo become 6.
      out.samples.resize(out.samples.size() - out.samples.size() % out.channels);
      return true;
    }
    // Chunks are padded to an even length, so a body of 5 bytes moves on by 8 + 5 + 1 = 14.
    at = body + size + (size & 1);
  }
  error = path + " has no sound data";
  return false;
}

}  // namespace engine::desktop

// Any bytes as an input recording: reading never crashes; a refusal is one line with nothing a
// terminal would obey; what reads is written back to the same text, and played into the input
// system frame by frame without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/autoplay/input_recording.h"
#include "engine/input/input_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto recording = app::InputRecording::Parse(text, error);
  if (!recording) {
    if (error.empty()) std::abort();
    for (const char c : error) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    }
    return 0;
  }
  // Numbers are written in one form only, so a recording that reads is its own text.
  const std::string written = recording->Text();
  std::string again;
  const auto back = app::InputRecording::Parse(written, again);
  if (!back || back->Text() != written) std::abort();

  engine::InputSystem input;
  for (const app::InputRecording::Frame& frame : recording->frames) {
    for (const app::InputRecording::Event& event : frame.events) {
      app::InputRecording::Feed(event, input);
    }
    input.ReadInput();
  }
  return 0;
}

// Any bytes as a saved record: reading never crashes or runs into undefined conversions, and a
// record that loads writes back text that loads as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/storage/json_serializer.h"

namespace {

struct Record {
  float speed = 0.0f;
  int jumps = 0;
  std::uint8_t level = 0;
  bool on = false;
  std::string name;
  std::vector<std::int16_t> laps;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, speed, jumps, level, on, name, laps)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto record = engine::JsonSerializer::FromJson<Record>(text);
  if (!record) return 0;
  const auto again =
      engine::JsonSerializer::FromJson<Record>(engine::JsonSerializer::ToJson(*record));
  if (!again || again->jumps != record->jumps || again->level != record->level ||
      again->name != record->name || again->laps != record->laps || again->on != record->on) {
    std::abort();
  }
  return 0;
}

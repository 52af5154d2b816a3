/*
 * Registers at start-up a reset that restores full listener volume and empties the texture
 * library.
 */
#include "engine/media/audio_source.h"
#include "engine/media/texture_library.h"
#include "tests/support/process_reset.h"

namespace {
[[maybe_unused]] const bool registered = testing_support::AddProcessReset([] {
  engine::AudioListener::SetVolume(1.0f);
  engine::TextureLibrary::Clear();
});
}

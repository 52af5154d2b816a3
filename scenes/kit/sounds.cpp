/*
 * Synthesises every clip of the scenes' sound bank in code. Each recipe opens a Synth of a fixed
 * length, layers tones and noises on it at given start times, usually filters the mix and sets its
 * peak, and builds a named clip. Order matters inside a recipe, because filters and Normalize act
 * on what has been mixed so far and not on layers added later. The small helpers at the top fill
 * the specs and turn semitones into frequencies. Sounds() is the way in: its first call runs all
 * the recipes, and later calls return the same bank.
 */
#include "scenes/kit/sounds.h"

#include <array>
#include <cstdint>
#include <string>

#include "engine/media/synth.h"

namespace kit {
namespace {

using engine::Envelope;
using engine::NoiseColor;
using engine::NoiseSpec;
using engine::Synth;
using engine::ToneSpec;
using engine::Waveform;

// Half the usual rate: plenty for these sounds and half the memory.
constexpr int kRate = 22050;
// The player's own steps play flat at full volume on every step: this peak puts a walk at about
// -31 LUFS at the ear, 8 LU or more under every sound a player has to notice.
constexpr float kOwnStepPeak = 0.15f;

// Sets only what most recipes share. Vibrato keeps the ToneSpec defaults, so a recipe that wants
// it sets the two vibrato fields on the returned spec before handing it to the synth.
ToneSpec Tone(Waveform wave, float frequency, float gain, Envelope envelope = {},
              float endFrequency = 0.0f) {
  ToneSpec tone;
  tone.waveform = wave;
  tone.frequency = frequency;
  tone.endFrequency = endFrequency;
  tone.gain = gain;
  tone.envelope = envelope;
  return tone;
}

NoiseSpec Noise(NoiseColor color, float gain, Envelope envelope, std::uint32_t seed) {
  NoiseSpec noise;
  noise.color = color;
  noise.gain = gain;
  noise.envelope = envelope;
  noise.seed = seed;
  return noise;
}

// A short pluck of a note, for the tunes.
void Note(Synth& synth, float start, float length, float frequency, Waveform wave, float gain,
          float vibrato = 0.0f) {
  ToneSpec tone = Tone(wave, frequency, gain, {0.01f, 0.05f, 0.7f, 0.04f});
  // Rate and depth go together: a vibrato of 0 zeroes both, and a positive one wobbles at rate 6
  // with the given depth.
  tone.vibratoRate = vibrato > 0 ? 6.0f : 0.0f;
  tone.vibratoDepth = vibrato;
  synth.Tone(start, length, tone);
}

// Equal temperament: each semitone multiplies or divides by the twelfth root of two, and the sign
// decides which of the two loops runs. 3 gives about 523 Hz, -12 gives 220 Hz, and 0 skips both
// loops and stays at 440 Hz.
float Pitch(int semitonesFromA4) {
  float f = 440.0f;
  for (int i = 0; i < semitonesFromA4; ++i) f *= 1.0594631f;
  for (int i = 0; i > semitonesFromA4; --i) f /= 1.0594631f;
  return f;
}

// A short burst opens the flush, then a low rush from 0.15 s and a hiss from 0.3 s overlap. The
// rush ends last, at 3.15 s, so a longer layer needs a longer Synth too.
engine::AudioClipPtr Flush() {
  Synth s(3.2f, kRate);
  s.Noise(0.0f, 0.25f, Noise(NoiseColor::kWhite, 0.5f, {0.0f, 0.2f, 0.0f, 0.0f}, 11));
  s.Noise(0.15f, 3.0f, Noise(NoiseColor::kBrown, 1.0f, {0.3f, 0.8f, 0.6f, 1.5f}, 12));
  s.Noise(0.3f, 2.6f, Noise(NoiseColor::kWhite, 0.25f, {0.4f, 0.5f, 0.4f, 1.4f}, 13));
  s.LowPass(1800.0f).Normalize(0.8f);
  return s.Build("Flush");
}

// Takes two seeds, `seed` for the white layer and `seed + 1` for the brown one, so callers space
// theirs by two: 1 covers 1 and 2, and the next stream starts at 3.
engine::AudioClipPtr Stream(const char* name, float seconds, std::uint32_t seed, float peak) {
  Synth s(seconds, kRate);
  s.Noise(0.0f, seconds, Noise(NoiseColor::kWhite, 0.6f, {0.3f, 0.0f, 1.0f, 0.4f}, seed));
  s.Noise(0.0f, seconds, Noise(NoiseColor::kBrown, 0.5f, {0.3f, 0.0f, 1.0f, 0.4f}, seed + 1));
  // The two filters leave a band between 900 and 4200 Hz. Normalizing comes last because filtering
  // changes the level, and `peak` has to hold for the finished clip.
  s.HighPass(900.0f).LowPass(4200.0f).Normalize(peak);
  return s.Build(name);
}

// `pitch` scales both ends of the falling thump but not the noise on top: 1.12 turns 120 to 70 Hz
// into about 134 to 78 Hz. The seed varies the noise, so two steps can differ in both.
engine::AudioClipPtr Footstep(const char* name, float pitch, std::uint32_t seed, float peak) {
  Synth s(0.18f, kRate);
  s.Tone(0.0f, 0.12f,
         Tone(Waveform::kSine, 120.0f * pitch, 0.8f, {0.002f, 0.08f, 0.0f, 0.0f}, 70.0f * pitch));
  s.Noise(0.0f, 0.06f, Noise(NoiseColor::kWhite, 0.6f, {0.001f, 0.05f, 0.0f, 0.0f}, seed));
  s.LowPass(3000.0f).Normalize(peak);
  return s.Build(name);
}

engine::AudioClipPtr Dryer() {
  Synth s(4.0f, kRate);
  s.Noise(0.0f, 4.0f, Noise(NoiseColor::kWhite, 0.7f, {0.3f, 0.0f, 1.0f, 0.5f}, 21));
  s.Noise(0.0f, 4.0f, Noise(NoiseColor::kBrown, 0.9f, {0.3f, 0.0f, 1.0f, 0.5f}, 22));
  s.Tone(0.0f, 4.0f, Tone(Waveform::kSawtooth, 95.0f, 0.15f, {0.3f, 0.0f, 1.0f, 0.5f}));
  s.LowPass(2500.0f).Normalize(0.8f);
  return s.Build("Hand Dryer");
}

// Six two-note chimes, 0.35 s apart. Each note lasts 0.5 s and so rings into the next chime; the
// final Normalize brings the summed peaks back to 0.7. The last note starts at 1.83 s and ends at
// 2.33 s, inside the clip.
engine::AudioClipPtr Coin() {
  Synth s(2.5f, kRate);
  for (int i = 0; i < 6; ++i) {
    const float t = static_cast<float>(i) * 0.35f;
    s.Tone(t, 0.5f, Tone(Waveform::kSine, 1975.0f, 0.5f, {0.001f, 0.4f, 0.0f, 0.0f}));
    s.Tone(t + 0.08f, 0.5f, Tone(Waveform::kSine, 2637.0f, 0.4f, {0.001f, 0.4f, 0.0f, 0.0f}));
  }
  s.Normalize(0.7f);
  return s.Build("Coin");
}

engine::AudioClipPtr Diarrhea() {
  // Bursts of low sputter with long quiet stretches: the prop shakes the cubicle on its own
  // timers, and its explosion comes at 28.5 s, so the clip outlasts that.
  constexpr float kLength = 30.0f;
  Synth s(kLength, kRate);
  // Three sputters at once, so the first seconds already say what is going on.
  const std::array<float, 16> bursts{0.2f,  1.5f,  3.0f,  4.8f,  6.5f,  8.1f,  9.5f,  11.8f,
                                     15.5f, 16.5f, 22.7f, 24.5f, 25.5f, 26.5f, 27.5f, 28.5f};
  // Goes up twice per burst, once for the brown noise and once for the white, so no two bursts
  // repeat the same noise.
  std::uint32_t seed = 31;
  for (float t : bursts) {
    s.Noise(t, 0.9f, Noise(NoiseColor::kBrown, 1.0f, {0.02f, 0.3f, 0.5f, 0.3f}, seed++));
    // A square wave sliding from 70 to 45 Hz; the fast vibrato breaks it up into a flutter instead
    // of a steady note.
    ToneSpec splutter = Tone(Waveform::kSquare, 70.0f, 0.25f, {0.01f, 0.2f, 0.4f, 0.3f}, 45.0f);
    splutter.vibratoRate = 18.0f;
    splutter.vibratoDepth = 0.3f;
    s.Tone(t, 0.8f, splutter);
    // The wet splatter in each burst.
    s.Noise(t, 0.7f, Noise(NoiseColor::kWhite, 0.4f, {0.005f, 0.25f, 0.3f, 0.3f}, seed++));
  }
  // Between the bursts the bowels keep rumbling and gurgling.
  s.Noise(0.0f, kLength, Noise(NoiseColor::kBrown, 0.35f, {}, 47));
  for (int i = 0; i < 40; ++i) {
    const float t = 0.6f + static_cast<float>(i) * 0.73f;
    // `i % 5` cycles the starting pitch through 140, 177, 214, 251 and 288 Hz, each sliding down
    // to 70 Hz, so neighbouring gurgles differ. The last one starts at 29.07 s and still ends
    // before the clip does.
    ToneSpec gurgle = Tone(Waveform::kSine, 140.0f + 37.0f * static_cast<float>(i % 5), 0.18f,
                           {0.01f, 0.12f, 0.0f, 0.0f}, 70.0f);
    s.Tone(t, 0.16f, gurgle);
  }
  // Squeezed, so the sputters fill the quiet between them as a cubicle's acoustics would.
  s.LowPass(1500.0f).Normalize(1.0f).Saturate(3.0f).Normalize(0.9f);
  return s.Build("Diarrhea");
}

// Three layers start together: a long rumble that fills the clip, a short white blast, and a boom
// sliding from 80 to 30 Hz.
engine::AudioClipPtr Explosion() {
  Synth s(2.5f, kRate);
  s.Noise(0.0f, 2.5f, Noise(NoiseColor::kBrown, 1.0f, {0.005f, 0.4f, 0.3f, 1.8f}, 51));
  s.Noise(0.0f, 0.6f, Noise(NoiseColor::kWhite, 0.6f, {0.001f, 0.5f, 0.0f, 0.0f}, 52));
  s.Tone(0.0f, 1.2f, Tone(Waveform::kSine, 80.0f, 0.8f, {0.001f, 1.0f, 0.0f, 0.0f}, 30.0f));
  s.LowPass(1500.0f).Normalize(0.95f);
  return s.Build("Explosion");
}

engine::AudioClipPtr Sprinkler() {
  Synth s(8.0f, kRate);
  s.Noise(0.0f, 8.0f, Noise(NoiseColor::kWhite, 1.0f, {0.1f, 0.0f, 1.0f, 0.8f}, 61));
  // Filter and level are applied before the bell goes in. Its 880 Hz lies under the 1500 Hz
  // cut-off, so filtering afterwards would thin it out, and normalizing afterwards would shift the
  // spray's level.
  s.HighPass(1500.0f).Normalize(0.6f);
  // The alarm bell over the spray.
  for (int i = 0; i < 16; ++i) {
    s.Tone(static_cast<float>(i) * 0.5f, 0.3f,
           Tone(Waveform::kSquare, 880.0f, 0.08f, {0.005f, 0.2f, 0.3f, 0.05f}));
  }
  return s.Build("Sprinkler");
}

engine::AudioClipPtr Flame() {
  Synth s(2.0f, kRate);
  // The roar of burning gas, with the crackle of the flame in it.
  s.Noise(0.0f, 2.0f, Noise(NoiseColor::kBrown, 1.0f, {}, 71));
  s.Noise(0.0f, 2.0f, Noise(NoiseColor::kWhite, 0.35f, {}, 72));
  for (int i = 0; i < 24; ++i) {
    // Scatters the crackles without a random generator: i = 1 gives 0.319 s, i = 2 gives 0.638 s,
    // and i = 6 wraps round to 0.014 s. The remainder stays under 1900, so the last 0.02 s crackle
    // still ends before 2 s.
    const float t = static_cast<float>((i * 7919) % 1900) / 1000.0f;
    s.Noise(t, 0.02f,
            Noise(NoiseColor::kWhite, 0.6f, {0.001f, 0.015f, 0.0f, 0.0f},
                  73 + static_cast<std::uint32_t>(i)));
  }
  s.LowPass(2500.0f).Normalize(0.9f);
  return s.Build("Flame");
}

engine::AudioClipPtr Kazoo() {
  // A buzzing, wobbly march, looped while the character walks.
  const int melody[] = {3, 3, 5, 3, 8, 7, 3, 3, 5, 3, 10, 8};
  constexpr float kBeat = 0.3f;
  // Twelve beats take 3.6 s; the extra 0.6 s leaves a pause before the march comes round again.
  Synth s(kBeat * 12 + 0.6f, kRate);
  for (int i = 0; i < 12; ++i) {
    Note(s, static_cast<float>(i) * kBeat, kBeat * 0.9f, Pitch(melody[i]), Waveform::kSawtooth,
         0.5f, 0.02f);
  }
  s.LowPass(3000.0f).Normalize(0.6f);
  return s.Build("Kazoo");
}

// Plays `count` notes, one per beat, given in semitones from A4; `notes` must hold at least that
// many. `transpose` multiplies the frequency, so 1 leaves the tune as written and 2 would raise it
// an octave.
engine::AudioClipPtr Theme(const char* name, const int* notes, int count, float beat, Waveform wave,
                           float transpose) {
  Synth s(beat * static_cast<float>(count) + 0.4f, kRate);
  for (int i = 0; i < count; ++i) {
    // Skipping the note still uses up its beat, because start times come from `i`. The tunes write
    // -50 for a rest, far below any note they play.
    if (notes[i] < -40) continue;  // a rest
    Note(s, static_cast<float>(i) * beat, beat * 0.85f, Pitch(notes[i]) * transpose, wave, 0.5f);
  }
  s.Normalize(0.7f);
  return s.Build(name);
}

// A knock of a wooden bat on a log: a hollow thump that dies in a tenth of a second, with the
// click of the wood's surface at its start.
void Knock(Synth& synth, float start, std::uint32_t seed) {
  synth.Tone(start, 0.16f,
             Tone(Waveform::kSine, 190.0f, 0.6f, {0.001f, 0.14f, 0.0f, 0.0f}, 150.0f));
  synth.Tone(start, 0.1f, Tone(Waveform::kSine, 620.0f, 0.25f, {0.001f, 0.08f, 0.0f, 0.0f}));
  synth.Noise(start, 0.03f, Noise(NoiseColor::kWhite, 0.3f, {0.0005f, 0.025f, 0.0f, 0.0f}, seed));
}

engine::AudioClipPtr TungTheme() {
  // "Tung, tung, tung": three knocks of the bat, then the call.
  constexpr float kBeat = 0.2f;
  Synth s(kBeat * 11 + 0.4f, kRate);
  // Knocks fall on beats 0, 2 and 4, that is at 0, 0.4 and 0.8 s, each with its own seed. Beats 5
  // and 6 stay empty before the call starts on beat 7, at 1.4 s.
  for (int i = 0; i < 3; ++i) Knock(s, static_cast<float>(2 * i) * kBeat, 131 + i);
  const int call[] = {0, -2, 0, -5};
  for (int i = 0; i < 4; ++i) {
    Note(s, static_cast<float>(7 + i) * kBeat, kBeat * 0.85f, Pitch(call[i]), Waveform::kSquare,
         0.8f);
  }
  s.Normalize(0.7f);
  return s.Build("Tung Theme");
}

// A shriek that dies away: a high, trembling scream falling by two octaves, with breath in it.
engine::AudioClipPtr Shriek() {
  constexpr float kLength = 1.4f;
  Synth s(kLength, kRate);
  ToneSpec scream = Tone(Waveform::kSawtooth, 1400.0f, 0.6f, {0.01f, 0.2f, 0.8f, 0.6f}, 330.0f);
  scream.vibratoRate = 7.0f;
  scream.vibratoDepth = 0.04f;
  s.Tone(0.0f, kLength, scream);
  s.Noise(0.0f, kLength, Noise(NoiseColor::kWhite, 0.15f, {0.01f, 0.3f, 0.5f, 0.6f}, 141));
  s.LowPass(5000.0f).Normalize(0.7f);
  return s.Build("Hidden Character");
}

// One tone gliding from `from` to `to` over the whole clip; it rises or falls depending on which
// is larger. The last envelope value grows with the length: 0.2 for a 0.5 s clip.
engine::AudioClipPtr Sting(const char* name, float from, float to, float seconds, Waveform wave) {
  Synth s(seconds, kRate);
  s.Tone(0.0f, seconds, Tone(wave, from, 0.7f, {0.01f, 0.1f, 0.8f, seconds * 0.4f}, to));
  s.Normalize(0.7f);
  return s.Build(name);
}

engine::AudioClipPtr Creak() {
  Synth s(1.0f, kRate);
  // The pitch climbs from 180 to 260 Hz while a vibrato far quicker than a singer's roughens it
  // into a scrape.
  ToneSpec creak = Tone(Waveform::kSawtooth, 180.0f, 0.4f, {0.05f, 0.3f, 0.6f, 0.3f}, 260.0f);
  creak.vibratoRate = 23.0f;
  creak.vibratoDepth = 0.15f;
  s.Tone(0.0f, 1.0f, creak);
  s.LowPass(1500.0f).Normalize(0.5f);
  return s.Build("Door Creak");
}

engine::AudioClipPtr Slam() {
  Synth s(0.6f, kRate);
  s.Tone(0.0f, 0.4f, Tone(Waveform::kSine, 90.0f, 1.0f, {0.001f, 0.3f, 0.0f, 0.0f}, 50.0f));
  s.Noise(0.0f, 0.2f, Noise(NoiseColor::kWhite, 0.6f, {0.001f, 0.15f, 0.0f, 0.0f}, 81));
  s.LowPass(2500.0f).Normalize(0.9f);
  return s.Build("Door Slam");
}

engine::AudioClipPtr Fart() {
  Synth s(1.2f, kRate);
  ToneSpec tone = Tone(Waveform::kSquare, 95.0f, 0.6f, {0.02f, 0.3f, 0.7f, 0.3f}, 60.0f);
  tone.vibratoRate = 28.0f;
  tone.vibratoDepth = 0.25f;
  s.Tone(0.0f, 1.1f, tone);
  s.Noise(0.0f, 1.1f, Noise(NoiseColor::kBrown, 0.4f, {0.02f, 0.3f, 0.6f, 0.3f}, 91));
  s.LowPass(1200.0f).Normalize(0.8f);
  return s.Build("Fart");
}

// The noise envelope stretches with `seconds`, while the tone's, apart from its length, stays the
// same: the noise's second value is 0.3 for a 0.6 s clip and 0.6 for a 1.2 s one.
engine::AudioClipPtr Squirt(const char* name, float seconds, std::uint32_t seed) {
  Synth s(seconds, kRate);
  s.Noise(0.0f, seconds,
          Noise(NoiseColor::kWhite, 0.8f, {0.01f, seconds * 0.5f, 0.2f, 0.1f}, seed));
  s.Tone(0.0f, seconds, Tone(Waveform::kSine, 600.0f, 0.3f, {0.01f, 0.2f, 0.2f, 0.1f}, 300.0f));
  s.LowPass(3500.0f).Normalize(0.6f);
  return s.Build(name);
}

engine::AudioClipPtr Fail() {
  const int notes[] = {-2, -4, -6, -9};
  Synth s(2.2f, kRate);
  for (int i = 0; i < 4; ++i) {
    // Halving the frequency drops the tune an octave, so it falls from about 196 to 131 Hz. Only
    // the last note is held and wobbles; it runs from 1.2 to 2.2 s, exactly to the end of the
    // clip, so lengthening it means lengthening the Synth.
    Note(s, static_cast<float>(i) * 0.4f, i == 3 ? 1.0f : 0.38f, Pitch(notes[i]) * 0.5f,
         Waveform::kTriangle, 0.7f, i == 3 ? 0.03f : 0.0f);
  }
  s.Normalize(0.8f);
  return s.Build("Fail");
}

// A rising major chord, about 523, 659, 784 and 1047 Hz. Notes start every 0.22 s but last 0.3 s,
// so each overlaps the next, and the final one is held until 2.26 s.
engine::AudioClipPtr End() {
  const int notes[] = {3, 7, 10, 15};
  Synth s(2.6f, kRate);
  for (int i = 0; i < 4; ++i) {
    Note(s, static_cast<float>(i) * 0.22f, i == 3 ? 1.6f : 0.3f, Pitch(notes[i]),
         Waveform::kTriangle, 0.6f);
  }
  s.Normalize(0.8f);
  return s.Build("End");
}

engine::AudioClipPtr RoomTone() {
  // Ventilation and the lamps' hum, quiet and looped.
  Synth s(4.0f, kRate);
  s.Noise(0.0f, 4.0f, Noise(NoiseColor::kBrown, 0.5f, {}, 101));
  s.Tone(0.0f, 4.0f, Tone(Waveform::kSine, 100.0f, 0.08f));
  // Both hums fit whole cycles into the 4 s loop, 400 at 100 Hz and 200 at 50 Hz. Keep that when
  // changing the length or the pitch, or the hum jumps in phase at the loop point.
  s.Tone(0.0f, 4.0f, Tone(Waveform::kSine, 50.0f, 0.12f));
  s.LowPass(600.0f).Normalize(0.15f);
  return s.Build("Room Tone");
}

// The one recipe with no Normalize: its loudness comes straight from the 0.4 gain.
engine::AudioClipPtr Click() {
  Synth s(0.08f, kRate);
  s.Tone(0.0f, 0.06f, Tone(Waveform::kSquare, 1200.0f, 0.4f, {0.001f, 0.05f, 0.0f, 0.0f}));
  return s.Build("Click");
}

// Runs each recipe once and fills the bank. Peaks are balanced against each other here and in the
// recipes, so a change to one is heard relative to the rest.
SoundBank Synthesise() {
  SoundBank bank;
  bank.flush = Flush();
  bank.pee = Stream("Pee", 6.0f, 1, 0.7f);
  bank.infinitePee = Stream("Infinite Pee", 30.0f, 3, 0.55f);
  bank.footstep01 = Footstep("Footstep 01", 1.0f, 5, kOwnStepPeak);
  bank.footstep02 = Footstep("Footstep 02", 1.12f, 6, kOwnStepPeak);
  // Same pitches and seeds as the player's own steps, so the sound is the same; only the name and
  // the much higher peak differ.
  bank.walkerStep01 = Footstep("Walker Step 01", 1.0f, 5, 0.7f);
  bank.walkerStep02 = Footstep("Walker Step 02", 1.12f, 6, 0.7f);
  // A jump is a footstep at a lower pitch: 0.8 makes the thump slide from 96 to 56 Hz.
  bank.jump = Footstep("Jump", 0.8f, 7, kOwnStepPeak);
  bank.handDryer = Dryer();
  bank.coin = Coin();
  bank.diarrhea = Diarrhea();
  bank.explosion = Explosion();
  bank.sprinkler = Sprinkler();
  bank.flame = Flame();
  bank.kazoo = Kazoo();
  {
    // "Skibidi dop dop yes yes": a bouncing bass line.
    const int notes[] = {-12, -12, -5, -5, -7, -7, -9, -50, -12, -12, -5, -5, 0, -2, -5, -50};
    bank.skibidiTheme = Theme("Skibidi Theme", notes, 16, 0.18f, Waveform::kSquare, 1.0f);
  }
  {
    const int notes[] = {7, 7,  5,  3, 5, 7, 10, 7, 5, 3, 2,   3, 5, -50,
                         7, 12, 10, 7, 5, 3, 5,  3, 2, 0, -50, 0, 2, 3};
    // 28 has to match the number of entries above, rests included, since Theme gets a bare pointer
    // and cannot check it.
    bank.tralaleroTheme = Theme("Tralalero Theme", notes, 28, 0.17f, Waveform::kTriangle, 1.0f);
  }
  bank.tungTheme = TungTheme();
  bank.hiddenDie = Shriek();
  bank.middleFinger = Sting("Middle Finger", 300.0f, 900.0f, 0.5f, Waveform::kSquare);
  bank.doorCreak = Creak();
  bank.doorSlam = Slam();
  bank.fart = Fart();
  bank.soap = Squirt("Soap", 0.6f, 111);
  bank.trash = Squirt("Trash", 1.2f, 113);
  bank.fail = Fail();
  bank.end = End();
  bank.roomTone = RoomTone();
  bank.click = Click();
  return bank;
}

}  // namespace

// The static is built on the first call, and C++ makes other threads wait until it is ready. That
// call pays for synthesising every clip, two of them 30 s long, so make it where a pause does no
// harm. The reference stays valid until the program exits.
const SoundBank& Sounds() {
  static const SoundBank bank = Synthesise();
  return bank;
}

}  // namespace kit

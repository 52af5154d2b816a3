/*
 * Plays the game with an autopilot at a fixed frame time and measures the sound it renders.
 * MeasureMix sets up process-wide state (random seed, preferences, log sinks, practice lap), then
 * builds the runtime and ticks it until the laps are done or the frame budget runs out. The
 * recorder hands rendered blocks to a listener, which asks Listen what is sounding and feeds the
 * block to the whole-run meter and to at most one of the three partial meters. Because that state
 * is global, runs must follow one another, not overlap.
 */
#include "app/mix/mix_probe.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/autopilot.h"
#include "app/autoplay/lap_journal.h"
#include "controller/settings/comfort_setup.h"
#include "controller/utils/save_load/prefs_saver.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/desktop/meter/loudness_meter.h"
#include "engine/desktop/mix_recorder.h"
#include "engine/media/audio_device.h"
#include "engine/media/audio_source.h"
#include "engine/media/media_registry.h"
#include "engine/storage/player_prefs.h"
#include "engine/systems/engine_systems.h"
#include "game/run_flow/game_manager.h"
#include "game/run_flow/practice_lap.h"
#include "scenes/build_list/build_list.h"
#include "scenes/kit/sounds.h"

namespace app {
namespace {

using engine::desktop::LoudnessMeter;
using engine::desktop::MixRecorder;

constexpr float kFrame = 1.0f / 60.0f;
// Two game minutes a lap at most, then the run counts as stuck and ends.
constexpr int kFramesPerLap = 120 * 60;
// The steps' fade under a noticed sound takes a fifth of a second.
constexpr int kFadeFrames = 15;

// The sounds a player has to hear to judge a lap.
std::vector<engine::AudioClipPtr> NoticeClips() {
  // A clip missing from this list still counts as another sound, so its frames enter the whole-run
  // figures but none of the partial ones.
  const kit::SoundBank& s = kit::Sounds();
  return {s.handDryer,   s.fart,  s.diarrhea,     s.explosion,      s.sprinkler,
          s.flame,       s.kazoo, s.skibidiTheme, s.tralaleroTheme, s.tungTheme,
          s.infinitePee, s.coin,  s.doorSlam,     s.middleFinger,   s.hiddenDie};
}

// What sounded in a frame.
struct FrameSound {
  bool ambience = false;
  bool steps = false;
  bool other = false;
  // Borrowed from the caller's clip list, which must outlive this value.
  const engine::AudioClip* notice = nullptr;
  float stepsVolume = 0;
};

// Sorts the audio sources by the name of their game object, so "Player" and "Room Tone" must match
// the names used in the scene. Without a registry nothing is reported as sounding.
FrameSound Listen(const std::vector<engine::AudioClipPtr>& notice) {
  // Steps are steps, the player's own and the walking character's: both count as the steps a
  // sound to notice has to rise over.
  static const engine::AudioClipPtr walkerSteps[] = {kit::Sounds().walkerStep01,
                                                     kit::Sounds().walkerStep02};
  FrameSound heard;
  engine::MediaRegistry* registry = engine::MediaRegistry::Active();
  if (!registry) return heard;
  registry->AudioSources().ForEach([&](engine::AudioSource& source) {
    const bool sounding = source.IsPlaying() || source.PlayingOneShotCount() > 0;
    const std::string& name = source.gameObject().Name();
    // Read before the silent sources are skipped, so the step volume is known between steps too.
    if (name == "Player") heard.stepsVolume = source.Volume();
    if (!sounding) return;
    if (name == "Room Tone") {
      heard.ambience = true;
    } else if (name == "Player" || source.IsPlaying(walkerSteps[0]) ||
               source.IsPlaying(walkerSteps[1])) {
      heard.steps = true;
    } else {
      // A sound to notice sets this flag as well, so callers test notice first. If several play at
      // once, the last match found is the one reported.
      heard.other = true;
      for (const engine::AudioClipPtr& clip : notice) {
        if (source.IsPlaying(clip)) heard.notice = clip.get();
      }
    }
  });
  return heard;
}

class ProblemCount final : public engine::LogSink {
 public:
  void Write(engine::LogType type, std::string_view) override {
    if (type != engine::LogType::kLog) ++count;
  }
  int count = 0;
};

}  // namespace

// The names must be ones PracticeLap::Parse accepts. The list is a function-local static, so
// iterators taken from separate calls belong to the same vector.
const std::vector<std::string>& SoundLedAnomalies() {
  static const std::vector<std::string> names = {
      "BigHandDryer",        "DoublePoo",         "PTDoor",    "SkibidiToilet",
      "TralaleroTralala",    "TungTungTungSahur", "SquidGame", "InfinitePee",
      "FireSprinklerSystem", "Flamethrower",      "Diarrhea",  "CoinInUrinal",
      "MiddleFinger",        "NPCHidden"};
  return names;
}

MixFigures MeasureMix(const MixRun& run) {
  engine::Random::InitState(run.seed);
  engine::PlayerPrefs::UseMemory();
  ComfortSetup::ResetCurrent();
  {
    // The volumes reach the game through saved preferences, so they are written before the scene
    // loads.
    PrefsSaver saved(ComfortSetup::kGlobalSaveKey);
    saved.Save("masterVolume", run.masterVolume);
    saved.Save("effectsVolume", run.effectsVolume);
    saved.Save("musicVolume", run.musicVolume);
    saved.Save("headphones", run.headphones);
  }
  engine::Screen::SetSize(1280, 720);
  GameManager::isMarathonRun = false;
  scenes::RegisterBuildList();

  LapJournal journal(nullptr);
  ProblemCount problems;
  engine::Debug::AddSink(journal);
  engine::Debug::AddSink(problems);
  // A practice lap of the anomaly, as --anomaly NAME plays it: every exit gives the lap again.
  PracticeLap::Clear();
  // An unknown name does not stop the run: it goes on without a practice lap, and the error is
  // counted in problems because the sink is already attached.
  if (run.anomaly) {
    if (const std::optional<std::string> name = PracticeLap::Parse(*run.anomaly)) {
      PracticeLap::Request(*name);
    } else {
      engine::Debug::LogError("No anomaly is called \"" + *run.anomaly + "\"");
    }
  }

  MixFigures figures;
  {
    engine::Runtime runtime;
    engine::EngineSystems systems(runtime);
    MixRecorder recorder(run.wavPath);
    runtime.AddSystem(recorder);
    Autopilot pilot(journal, run.seed, 0.0);
    systems.Input().AddDevice(pilot);

    const int rate = recorder.Output().SampleRate();
    // The partial meters receive scattered stretches joined end to end, so a 3 s window can span
    // moments that were apart in the game.
    LoudnessMeter whole(2, rate), ambience(2, rate), steps(2, rate), notice(2, rate);
    const std::vector<engine::AudioClipPtr> clips = NoticeClips();
    // -1 lies below a real volume and marks one that was never observed.
    float quietVolume = -1.0f;
    float noticedVolume = -1.0f;
    int noticedFrames = 0;
    // Sorted by what sounds once the frame's sounds were started and stopped, as it is rendered.
    recorder.listener = [&](const float* samples, std::size_t frames) {
      const FrameSound heard = Listen(clips);
      whole.Add(samples, frames);
      // Counts an unbroken streak. Passing straight from one noticed sound to another does not
      // restart it.
      noticedFrames = heard.notice ? noticedFrames + 1 : 0;
      if (heard.notice) {
        notice.Add(samples, frames);
        // Once the steps had time to fade down.
        if (noticedFrames > kFadeFrames) {
          // Reached from the 16th frame on, about 0.27 s in. Taking the maximum reports the
          // ducking at its weakest; a shorter sound leaves -1.
          noticedVolume = std::max(noticedVolume, heard.stepsVolume);
        }
        const std::string& name = heard.notice->Name();
        if (std::find(figures.noticeSounds.begin(), figures.noticeSounds.end(), name) ==
            figures.noticeSounds.end()) {
          figures.noticeSounds.push_back(name);
        }
        // Steps under a noticed sound belong to the notice meter alone.
        return;
      }
      if (!heard.other) quietVolume = std::max(quietVolume, heard.stepsVolume);
      // Frames with an unlisted sound, or with none at all, match neither branch, so the partial
      // seconds need not add up to the total.
      if (heard.steps && !heard.other) {
        steps.Add(samples, frames);
      } else if (heard.ambience && !heard.steps && !heard.other) {
        ambience.Add(samples, frames);
      }
    };
    engine::SceneManager::LoadSceneNow(0);
    // The budget covers the whole run: 16 laps allow 115200 frames, 32 minutes of game time,
    // however they are spread. A stuck run shows as fewer laps than asked for.
    for (int frame = 0; frame < kFramesPerLap * run.laps && journal.Laps() < run.laps; ++frame) {
      runtime.Tick(kFrame);
      journal.FrameDone(kFrame);
    }
    // The pilot is detached while it still exists, and the recorder is finished before the meters
    // are read. The listener refers to locals that are destroyed before the recorder, so it must
    // not be called after this block.
    systems.Input().RemoveDevice(pilot);
    engine::SceneManager::Reset();
    recorder.Finish();

    figures.laps = journal.Laps();
    figures.seconds = whole.Seconds();
    figures.integrated = whole.Integrated();
    figures.truePeak = whole.TruePeak();
    figures.maxShortTerm = whole.MaxShortTerm();
    figures.range = whole.Range();
    figures.ambienceSeconds = ambience.Seconds();
    // Empty when the ambience never added up to one short-term window; minus infinity then stands
    // for no value.
    const std::vector<double>& quiet = ambience.ShortTerm();
    figures.ambienceLowest =
        quiet.empty() ? -HUGE_VAL : *std::min_element(quiet.begin(), quiet.end());
    figures.ambienceHighest =
        quiet.empty() ? -HUGE_VAL : *std::max_element(quiet.begin(), quiet.end());
    figures.stepsSeconds = steps.Seconds();
    figures.stepsLoudness = steps.Integrated();
    figures.stepsMaxMomentary = steps.MaxMomentary();
    figures.noticeSeconds = notice.Seconds();
    figures.noticeLoudness = notice.Integrated();
    figures.noticeMaxMomentary = notice.MaxMomentary();
    figures.stepsVolume = quietVolume;
    figures.stepsVolumeWhileNoticed = noticedVolume;
  }
  // The report calls this function repeatedly in one process, so the lap request, settings and
  // headphone mode must not leak into the next run.
  PracticeLap::Clear();
  ComfortSetup::ResetCurrent();
  engine::Audio::SetHeadphones(false);
  // Both sinks are locals and must be removed before they go out of scope. The count is read last,
  // so it includes what the teardown logged.
  engine::Debug::RemoveSink(problems);
  engine::Debug::RemoveSink(journal);
  figures.problems = problems.count;
  return figures;
}

}  // namespace app

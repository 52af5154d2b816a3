/*
 * Advances a clip's clock, sends the messages of the events it passes, then poses the object at
 * the resulting time. The clock belongs to the caller, which passes it in and decides whether to
 * store the result.
 */
#include "engine/media/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

void SampleClip(const AnimationClip& clip, GameObject& target, const Animator* animator,
                float time) {
  if (!clip.pose) return;
  const float length = clip.SafeLength();
  clip.pose(AnimationSample{target, time, std::clamp(time / length, 0.0f, 1.0f), animator});
}

float AdvanceClip(const AnimationClip& clip, GameObject& target, const Animator* animator,
                  float time, float delta, bool fromStart, bool& finished) {
  const float length = clip.SafeLength();
  finished = false;
  // A negative delta counts as zero, so a clip never runs backwards.
  float end = time + std::max(delta, 0.0f);
  if (!clip.loop && end >= length) {
    end = length;
    finished = true;
  }
  // Events on the unwrapped time axis: a looping clip passes each event once per cycle.
  if (!clip.events.empty() && (end > time || fromStart)) {
    // With length 2, time 1.5 and delta 1, end is 2.5 and passes 0 and 1 are scanned: an event at
    // 0.25 falls at 2.25 and fires. Within a pass, events go in list order, not by time.
    const double cycles = clip.loop ? std::floor(end / length) : 0.0;
    for (double k = clip.loop ? std::floor(time / length) : 0.0; k <= cycles; ++k) {
      for (const AnimationEvent& event : clip.events) {
        const double at = k * length + event.time;
        const bool after = fromStart ? at >= time : at > time;
        if (after && at <= end) target.SendMessage(event.functionName);
      }
    }
  }
  if (clip.loop) end = std::fmod(end, length);
  SampleClip(clip, target, animator, end);
  return end;
}

}  // namespace engine

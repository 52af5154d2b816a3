#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/media/animation_clip.h"
#include "engine/media/auto_play.h"

namespace engine {

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// The legacy animation component: a set of clips, one of them the default, played one at a time
// by name. Advanced after the behaviours' Update by the scaled frame time while enabled and
// active (MediaSystem). "Play automatically" starts the default clip in the frame the component
// becomes active, unless a behaviour plays or stops it in that frame.
class Animation final : public Behaviour {
 public:
  // The default clip; it is added to the set as well.
  const AnimationClipPtr& Clip() const { return _clip; }
  void SetClip(AnimationClipPtr clip);
  // Adds a clip, replacing one of the same name.
  void AddClip(AnimationClipPtr clip);
  const AnimationClip* GetClip(std::string_view name) const;
  bool PlayAutomatically() const { return _playAutomatically; }
  void SetPlayAutomatically(bool play) { _playAutomatically = play; }

  // Starts the default clip from its beginning; false without one.
  bool Play();
  // Starts the named clip; an unknown name is logged as a warning and returns false.
  bool Play(std::string_view name);
  // Ends the playing clip where it stands; the pose stays.
  void Stop();
  bool IsPlaying() const { return _playing != nullptr; }
  bool IsPlaying(std::string_view name) const;
  float Time() const { return _time; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class MediaSystem;
  void Step(float deltaTime);
  void RunPendingPlay();
  bool PlayClip(AnimationClipPtr clip);

  AnimationClipPtr _clip;
  std::vector<AnimationClipPtr> _clips;
  AnimationClipPtr _playing;
  float _time = 0.0f;
  bool _fromStart = true;
  bool _playAutomatically = true;
  AutoPlay _autoPlay;
  unsigned _starts = 0;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "app/autoplay/run_objects.h"
#include "engine/input/input_feed.h"
#include "engine/math/vector3.h"

class GameManager;
class OrvikCameraRotation;
class Player;

namespace app {

class LapJournal;

// A player made of code: a device that, before each frame, looks at the screen's scene and feeds
// keys and mouse motion as a hand would. On the title screen it presses Enter. In the restroom
// it walks every lap in through the south door, stops and looks around (turning the body and
// tilting the camera with the mouse), then chooses with an oracle (the run controller's
// `hasAnomaly`) and, with chance `mistakes`, the wrong way on purpose. Walking on, it crosses to
// the far exit; turning back in a room with an anomaly, it first goes up to what the anomaly
// changed (into its prop's volume, if it has one) and watches it, then leaves through the
// entrance. Once the end area opens it walks into it.
//
// Its choices come from its own generator, seeded from the run's seed, so the game's random
// draws are the same as without it and a recording of its input replays without it.
class Autopilot final : public engine::InputDevice {
 public:
  Autopilot(const LapJournal& journal, std::uint64_t seed, double mistakes);

  void Poll(engine::InputFeed& feed) override;

  // One thing to do on the way: walk to a point, turn and hold a look, or watch a spot.
  struct Step {
    enum class Kind { kWalk, kLook, kWatch };
    Kind kind = Kind::kWalk;
    engine::Vector3 point;    // kWalk: where to; kWatch: what to look at
    float yaw = 0.0f;         // kLook: degrees from the heading the looking began with
    float pitch = 0.0f;       // kLook: the camera's pitch, degrees (down is positive)
    float seconds = 0.0f;     // kWalk: give up after (0: never); kLook: hold; kWatch: at most
    bool intoVolume = false;  // kWalk: done once the player is in the anomaly's volume
  };

 private:
  void OnTitle(engine::InputFeed& feed);
  void Plan(GameManager& game);
  void LookAround(std::vector<Step>& steps);
  void Walk(engine::InputFeed& feed, GameManager& game);
  // Turns towards `yaw` and `pitch` this frame; true once both are there.
  bool Aim(engine::InputFeed& feed, Player& player, const OrvikCameraRotation* camera, float yaw,
           float pitch);
  void Hold(engine::InputFeed& feed, bool walk);
  void NextStep();
  // Uniform in [a, b), the same from any standard library.
  double Uniform(double a, double b);

  const LapJournal& _journal;
  RunObjects _objects;
  std::mt19937_64 _random;
  double _mistakes;

  int _titleFrames = 0;
  const GameManager* _game = nullptr;
  int _gameFrames = 0;
  int _plannedAt = -1;  // the journal's event count the route was planned at
  bool _toTheEnd = false;
  std::vector<Step> _steps;
  std::size_t _next = 0;
  float _stepSeconds = 0.0f;  // spent on the current step
  float _heldSeconds = 0.0f;  // of a look, since it was reached
  float _lookBase = 0.0f;     // the heading a run of looks began with
  bool _walking = false;
  // Degrees of turn and tilt fed in the last poll and in this one, not yet taken in by the game.
  float _pendingYaw = 0.0f;
  float _pendingPitch = 0.0f;
  float _sentYaw = 0.0f;
  float _sentPitch = 0.0f;
};

}  // namespace app

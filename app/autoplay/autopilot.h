#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/input/input_feed.h"
#include "engine/math/vector3.h"

class GameManager;

namespace app {

class LapJournal;

// A player made of code: a device that, before each frame, looks at the screen's scene and feeds
// keys and mouse motion as a hand would. On the title screen it presses Enter; in the restroom
// it walks the lap's route, choosing with an oracle (the run controller's `hasAnomaly`) and, with
// chance `mistakes`, the wrong way on purpose; once the end area opens it walks into it.
//
// Its choices come from its own generator, seeded from the run's seed, so the game's random
// draws are the same as without it and a recording of its input replays without it.
class Autopilot final : public engine::InputDevice {
 public:
  Autopilot(const LapJournal& journal, std::uint64_t seed, double mistakes);

  void Poll(engine::InputFeed& feed) override;

 private:
  void OnTitle(engine::InputFeed& feed);
  void Plan(GameManager& game);
  void Walk(engine::InputFeed& feed);
  void Hold(engine::InputFeed& feed, bool walk);

  const LapJournal& _journal;
  std::mt19937_64 _random;
  std::uniform_real_distribution<double> _chance{0.0, 1.0};
  double _mistakes;

  int _titleFrames = 0;
  const GameManager* _game = nullptr;
  int _gameFrames = 0;
  int _plannedAt = -1;  // the journal's event count the route was planned at
  bool _toTheEnd = false;
  std::vector<engine::Vector3> _route;
  std::size_t _next = 0;
  bool _walking = false;
};

}  // namespace app

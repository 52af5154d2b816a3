#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/run_objects.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace engine {
class Collider;
class GameObject;
class Renderer;
class TextComponent;
}  // namespace engine

namespace app {

// Follows each anomaly of a run from its switch-on to its switch-off, reading the scene only:
// what the switch-on changed in the room, whether the anomaly's show ran where the player walked,
// and whether the switch-off gave the normal room back.
//
// What changed is found by comparing the room just before the switch-on with the room at the
// end of that frame: objects shown, hidden or added, renderers that wear another material or
// stopped drawing, texts, colliders switched on or off. The show then depends on the kind:
// - a prop with a volume (a live trigger volume with a prop's tag among the changed objects): the
//   player walks into the volume and afterwards the prop sounds, emits particles or moves;
// - a prop set going by the run (no volume, but a sound among the changed objects, like the
//   infinite pee and the squid-game kazoo): that sound plays;
// - anything else (an object, a print, a text): a changed thing comes into the camera's view,
//   not hidden behind a solid collider.
// All of it must happen while the player is inside the restroom. After the lap, the switch-off
// must put every changed thing back as it was, remove what was added and leave the prop silent.
class AnomalyWatch {
 public:
  // How one anomaly went, from its switch-on to its switch-off.
  struct Sighting {
    std::string name;
    bool drawn = false;        // by the lottery, not forced by name
    bool switchedOn = false;   // it changed the room
    bool showRan = false;      // its show ran while the player was in the restroom
    bool switchedOff = false;  // the room was the normal room again after the lap
    std::string how;           // "seen", "heard", or "walked into <tag>"; what failed otherwise

    bool Complete() const { return drawn && switchedOn && showRan && switchedOff; }
  };

  AnomalyWatch();
  ~AnomalyWatch();
  AnomalyWatch(const AnomalyWatch&) = delete;
  AnomalyWatch& operator=(const AnomalyWatch&) = delete;

  // The run controller is about to switch `name` on (its log line, written before the switch).
  void SwitchingOn(const std::string& name, bool drawn);
  // A lap was judged: the run controller switches the current anomaly off in this frame.
  void LapJudged();
  // After each frame.
  void FrameDone();

  // Where the anomaly on now shows, for a player who wants a closer look: the middle of its
  // volume on the floor, or of what it changed. None while no anomaly is on.
  std::optional<engine::Vector3> Focus() const;
  // The anomaly on has a volume to walk into; once the player is in it, Entered() says so.
  bool HasVolume() const;
  bool Entered() const;
  // The show of the anomaly on has run.
  bool ShowRan() const;

  // The anomalies followed to their switch-off (or to the end of their scene) since the last
  // call, oldest first.
  std::vector<Sighting> TakeFinished();

  // The player's body is inside the restroom.
  bool PlayerInTheRoom();

 private:
  struct Room;
  struct Current;

  void Classify();
  void CheckShow();
  void CheckOff();
  void Finish();
  // The run controller's instance: which run of the restroom this is (0 on the title screen).
  std::uint64_t SceneId();

  RunObjects _objects;
  std::unique_ptr<Room> _before;
  std::unique_ptr<Current> _current;
  bool _awaitingAfter = false;
  bool _awaitingOff = false;
  std::vector<Sighting> _finished;
};

}  // namespace app

#include "app/autoplay/anomaly_watch.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/media/particle_system.h"
#include "engine/media/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/text.h"
#include "game/anomalies_manager/anomalies_manager.h"
#include "game/run_flow/game_manager.h"
#include "scenes/game/game_layout.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using L = GameLayout;

// The tags of the volumes that start a prop's show, from the anomaly catalogue. The hole's volume
// is a trap, not a show, and has no place there.
const std::set<std::string_view>& PropTags() {
  static const std::set<std::string_view> tags = [] {
    std::set<std::string_view> found;
    for (const AnomalyRow& row : AnomaliesManager::Catalogue()) {
      if (!row.triggerTag.empty()) found.insert(row.triggerTag);
    }
    return found;
  }();
  return tags;
}

// Farther than this across the restroom a thing does not count as seen.
constexpr float kSightDistance = 14.0f;
// A prop part that moved this far (metres, or this much in scale) since the player walked in.
constexpr float kMoved = 0.05f;
// Enough boxes to find a glance at a large change (the arrows, a person) cheaply.
constexpr std::size_t kMostSights = 16;

// Destroyed, or going with a parent that is: a destroy takes the children along at the end of the
// frame.
bool Gone(const GameObject& object) {
  for (const engine::Transform* t = &object.transform(); t; t = t->Parent()) {
    if (t->gameObject().IsDestroyRequested()) return true;
  }
  return false;
}

bool IsUnder(const engine::Transform* t, const GameObject& root) {
  for (; t; t = t->Parent()) {
    if (&t->gameObject() == &root) return true;
  }
  return false;
}

// Something of the prop makes itself heard or seen going: a sound, a spray of particles, other
// than those in `already`.
bool Sounding(const GameObject& root, const std::set<std::uint64_t>& already) {
  for (const engine::AudioSource* a : root.GetComponentsInChildren<engine::AudioSource>()) {
    if ((a->IsPlaying() || a->PlayingOneShotCount() > 0) && !already.count(a->InstanceId())) {
      return true;
    }
  }
  for (const engine::ParticleSystem* p : root.GetComponentsInChildren<engine::ParticleSystem>()) {
    if (p->IsPlaying() && !already.count(p->InstanceId())) return true;
  }
  return false;
}

// The sounds and sprays going under `root` now.
void Going(const GameObject& root, std::set<std::uint64_t>& going) {
  for (const engine::AudioSource* a : root.GetComponentsInChildren<engine::AudioSource>()) {
    if (a->IsPlaying() || a->PlayingOneShotCount() > 0) going.insert(a->InstanceId());
  }
  for (const engine::ParticleSystem* p : root.GetComponentsInChildren<engine::ParticleSystem>()) {
    if (p->IsPlaying()) going.insert(p->InstanceId());
  }
}

// The camera sees `point`: in front of it, inside its view, near enough, and not behind a solid
// collider that belongs to something else than `owner`.
bool InView(const engine::Camera& camera, Vector3 point, const GameObject& owner) {
  const engine::Transform& eye = camera.transform();
  const Vector3 from = eye.Position();
  const Vector3 d = point - from;
  const float distance = d.Magnitude();
  if (distance < 1e-3f || distance > kSightDistance) return false;
  const float depth = Vector3::Dot(d, eye.Forward());
  if (depth <= camera.NearClipPlane()) return false;
  const float tanHalf = std::tan(camera.FieldOfView() * 0.5f * engine::Mathf::Deg2Rad);
  if (std::fabs(Vector3::Dot(d, eye.Up())) > depth * tanHalf) return false;
  if (std::fabs(Vector3::Dot(d, eye.Right())) > depth * tanHalf * camera.Aspect()) return false;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(from, d * (1.0f / distance), distance, hit)) return true;
  // Whatever sits on a wall is as far as the wall; the thing's own collider does not hide it.
  return hit.distance >= distance - 0.1f || IsUnder(&hit.collider->transform(), owner);
}

// Every part of a prop, where it stands and how large it is.
void Pose(const engine::Transform& t,
          std::vector<std::tuple<Ref<GameObject>, Vector3, Vector3>>& poses) {
  poses.emplace_back(t.gameObject(), t.Position(), t.LocalScale());
  for (const engine::Transform* child : t.Children()) Pose(*child, poses);
}

// Points of a box that a glance can catch: its middle and its corners drawn in a little.
std::vector<Vector3> Samples(const engine::Bounds& b) {
  std::vector<Vector3> points{b.center};
  for (int i = 0; i < 8; ++i) {
    points.push_back(b.center + Vector3{(i & 1 ? 0.8f : -0.8f) * b.extents.x,
                                        (i & 2 ? 0.8f : -0.8f) * b.extents.y,
                                        (i & 4 ? 0.8f : -0.8f) * b.extents.z});
  }
  return points;
}

}  // namespace

// The room as an anomaly may change it, by instance.
struct AnomalyWatch::Room {
  std::uint64_t scene = 0;
  std::uint64_t lastObject = 0;  // the newest object's instance id
  std::unordered_map<std::uint64_t, bool> active;
  std::unordered_map<std::uint64_t, std::pair<const engine::Material*, bool>> looks;
  std::unordered_map<std::uint64_t, std::string> texts;
  std::unordered_map<std::uint64_t, bool> colliders;

  static Room Take(std::uint64_t scene) {
    Room room;
    room.scene = scene;
    for (const auto& object : engine::SceneManager::GetActiveScene().Objects()) {
      if (Gone(*object)) continue;
      room.lastObject = std::max(room.lastObject, object->InstanceId());
      room.active[object->InstanceId()] = object->ActiveInHierarchy();
      for (const engine::Renderer* r : object->GetComponents<engine::Renderer>()) {
        room.looks[r->InstanceId()] = {r->SharedMaterial().get(), r->Enabled()};
      }
      for (const engine::TextComponent* t : object->GetComponents<engine::TextComponent>()) {
        room.texts[t->InstanceId()] = t->Text();
      }
      for (const engine::Collider* c : object->GetComponents<engine::Collider>()) {
        room.colliders[c->InstanceId()] = c->Enabled();
      }
    }
    return room;
  }
};

struct AnomalyWatch::Current {
  enum class Kind { kSeen, kHeard, kVolume };

  Sighting sighting;
  Room before;
  Kind kind = Kind::kSeen;
  // What the switch-on changed, each with the value it had before.
  std::vector<std::pair<Ref<GameObject>, bool>> objects;
  std::vector<Ref<GameObject>> added;
  std::vector<std::tuple<Ref<engine::Renderer>, const engine::Material*, bool>> looks;
  std::vector<std::pair<Ref<engine::TextComponent>, std::string>> texts;
  std::vector<std::pair<Ref<engine::Collider>, bool>> colliders;
  // The prop: the changed objects that are not inside another changed one, and the objects of
  // changed colliders.
  std::vector<Ref<GameObject>> roots;
  // Where a glance can catch the change, each with the object it belongs to.
  std::vector<std::pair<engine::Bounds, Ref<GameObject>>> sights;
  Ref<engine::Collider> volume;
  std::string tag;
  engine::Vector3 focus;
  bool entered = false;
  // What already sounded or sprayed when the switch-on was over: not the show.
  std::set<std::uint64_t> playingAtSwitchOn;
  // The prop's parts when the player walked into its volume.
  std::vector<std::tuple<Ref<GameObject>, Vector3, Vector3>> poses;
};

AnomalyWatch::AnomalyWatch() = default;
AnomalyWatch::~AnomalyWatch() = default;

std::uint64_t AnomalyWatch::SceneId() {
  GameManager* game = _objects.Game();
  return game ? game->InstanceId() : 0;
}

bool AnomalyWatch::PlayerInTheRoom() {
  const GameObject* body = _objects.Player();
  if (!body) return false;
  const Vector3 p = body->transform().Position();
  return p.x > L::kRoomMin.x && p.x < L::kRoomMax.x && p.z > L::kRoomMin.y && p.z < L::kRoomMax.y;
}

void AnomalyWatch::SwitchingOn(const std::string& name, bool drawn) {
  // The last lap's switch-off has run by now, whether or not its frame is over.
  if (_awaitingOff) CheckOff();
  if (_current) Finish();
  _current = std::make_unique<Current>();
  _current->sighting.name = name;
  _current->sighting.drawn = drawn;
  _current->before = Room::Take(SceneId());
  _awaitingAfter = true;
}

void AnomalyWatch::LapJudged() {
  if (_current && !_awaitingAfter) _awaitingOff = true;
}

void AnomalyWatch::FrameDone() {
  if (!_current) return;
  if (_current->before.scene != SceneId()) {
    // Game over or the ending took the room away with the anomaly in it.
    if (_current->sighting.how.empty()) _current->sighting.how = "its scene ended first";
    Finish();
    return;
  }
  if (_awaitingAfter) {
    _awaitingAfter = false;
    Classify();
  }
  if (_awaitingOff) {
    CheckOff();
    Finish();
    return;
  }
  CheckShow();
}

void AnomalyWatch::Classify() {
  Current& c = *_current;
  const Room& before = c.before;
  std::vector<GameObject*> changed;
  for (const auto& object : engine::SceneManager::GetActiveScene().Objects()) {
    if (Gone(*object)) continue;
    GameObject& o = *object;
    const auto was = before.active.find(o.InstanceId());
    if (was == before.active.end()) {
      c.added.emplace_back(o);
      changed.push_back(&o);
    } else if (was->second != o.ActiveInHierarchy()) {
      c.objects.emplace_back(o, was->second);
      changed.push_back(&o);
    }
    for (engine::Renderer* r : o.GetComponents<engine::Renderer>()) {
      const auto look = before.looks.find(r->InstanceId());
      if (look != before.looks.end() && (look->second.first != r->SharedMaterial().get() ||
                                         look->second.second != r->Enabled())) {
        c.looks.emplace_back(*r, look->second.first, look->second.second);
        c.sights.emplace_back(r->WorldBounds(), o);
      }
    }
    for (engine::TextComponent* t : o.GetComponents<engine::TextComponent>()) {
      const auto text = before.texts.find(t->InstanceId());
      if (text != before.texts.end() && text->second != t->Text()) {
        c.texts.emplace_back(*t, text->second);
        c.sights.emplace_back(engine::Bounds{t->transform().Position(), {0.3f, 0.1f, 0.05f}}, o);
      }
    }
    for (engine::Collider* col : o.GetComponents<engine::Collider>()) {
      const auto enabled = before.colliders.find(col->InstanceId());
      if (enabled != before.colliders.end() && enabled->second != col->Enabled()) {
        c.colliders.emplace_back(*col, enabled->second);
        c.roots.emplace_back(o);
      }
    }
  }
  const std::set<const GameObject*> set(changed.begin(), changed.end());
  for (GameObject* o : changed) {
    const engine::Transform* parent = o->transform().Parent();
    if (parent && set.count(&parent->gameObject())) continue;
    c.roots.emplace_back(*o);
    for (const engine::Renderer* r : o->GetComponentsInChildren<engine::Renderer>(true)) {
      if (c.sights.size() < kMostSights) c.sights.emplace_back(r->WorldBounds(), *o);
    }
  }
  c.sighting.switchedOn =
      !changed.empty() || !c.looks.empty() || !c.texts.empty() || !c.colliders.empty();
  if (!c.sighting.switchedOn) c.sighting.how = "the switch-on changed nothing";

  // A live volume with a prop's tag makes it a prop to walk up to.
  for (const Ref<GameObject>& root : c.roots) {
    for (engine::Collider* col : root->GetComponentsInChildren<engine::Collider>()) {
      if (!c.volume && col->IsTrigger() && col->Enabled() &&
          PropTags().count(col->gameObject().Tag())) {
        c.volume = col;
        c.tag = col->gameObject().Tag();
      }
    }
  }
  bool sound = false;
  for (const Ref<GameObject>& root : c.roots) {
    Going(*root, c.playingAtSwitchOn);
    sound = sound || !root->GetComponentsInChildren<engine::AudioSource>(true).empty();
  }
  c.kind = c.volume ? Current::Kind::kVolume : sound ? Current::Kind::kHeard : Current::Kind::kSeen;
  if (c.volume) {
    c.focus = c.volume->WorldBounds().center;
  } else if (!c.sights.empty()) {
    c.focus = c.sights.front().first.center;
  } else if (!c.roots.empty()) {
    c.focus = c.roots.front()->transform().Position();
  }
}

void AnomalyWatch::CheckShow() {
  Current& c = *_current;
  if (c.sighting.showRan || !c.sighting.switchedOn || !PlayerInTheRoom()) return;
  auto sounding = [&] {
    return std::any_of(c.roots.begin(), c.roots.end(), [&c](const Ref<GameObject>& root) {
      return root && root->ActiveInHierarchy() && Sounding(*root, c.playingAtSwitchOn);
    });
  };
  switch (c.kind) {
    case Current::Kind::kVolume: {
      if (!c.entered) {
        const GameObject* body = _objects.Player();
        if (!body || !c.volume) return;
        engine::Bounds b = c.volume->WorldBounds();
        const Vector3 p = body->transform().Position();
        const float reach = L::kCapsuleRadius;
        const bool inside = p.x > b.Min().x - reach && p.x < b.Max().x + reach &&
                            p.z > b.Min().z - reach && p.z < b.Max().z + reach;
        // One-shot volumes switch themselves off as the player enters.
        if (!inside && c.volume->Enabled()) return;
        c.entered = true;
        for (const Ref<GameObject>& root : c.roots) {
          if (root) Pose(root->transform(), c.poses);
        }
      }
      bool moved = false;
      for (const auto& [part, position, scale] : c.poses) {
        if (!part) continue;
        const engine::Transform& t = part->transform();
        moved = moved || (t.Position() - position).Magnitude() > kMoved ||
                (t.LocalScale() - scale).Magnitude() > kMoved;
      }
      if (moved || sounding()) {
        c.sighting.showRan = true;
        c.sighting.how = "walked into " + c.tag;
      }
      return;
    }
    case Current::Kind::kHeard:
      if (sounding()) {
        c.sighting.showRan = true;
        c.sighting.how = "heard";
      }
      return;
    case Current::Kind::kSeen: {
      const engine::Camera* camera = engine::Camera::Main();
      if (!camera) return;
      for (const auto& [bounds, owner] : c.sights) {
        if (!owner) continue;
        for (Vector3 p : Samples(bounds)) {
          if (InView(*camera, p, *owner)) {
            c.sighting.showRan = true;
            c.sighting.how = "seen";
            return;
          }
        }
      }
      return;
    }
  }
}

void AnomalyWatch::CheckOff() {
  _awaitingOff = false;
  if (!_current || _awaitingAfter) return;
  Current& c = *_current;
  std::string fault;
  auto note = [&](const std::string& what) {
    if (fault.empty()) fault = what;
  };
  for (const auto& [object, was] : c.objects) {
    if (object && !Gone(*object) && object->ActiveInHierarchy() != was) {
      note(object->Name() + (was ? " stayed hidden" : " stayed shown"));
    }
  }
  for (const Ref<GameObject>& object : c.added) {
    if (object && !Gone(*object)) note(object->Name() + " stayed in the room");
  }
  for (const auto& [renderer, material, enabled] : c.looks) {
    if (renderer &&
        (renderer->SharedMaterial().get() != material || renderer->Enabled() != enabled)) {
      note(renderer->gameObject().Name() + " kept its changed look");
    }
  }
  for (const auto& [text, was] : c.texts) {
    if (text && text->Text() != was) note("the text \"" + text->Text() + "\" stayed");
  }
  for (const auto& [collider, was] : c.colliders) {
    if (collider && collider->Enabled() != was) note(collider->gameObject().Name() + "'s volume");
  }
  // What the show put into the room goes with the switch-off.
  for (const auto& object : engine::SceneManager::GetActiveScene().Objects()) {
    if (object->InstanceId() > c.before.lastObject && !Gone(*object) &&
        object->ActiveInHierarchy() && object->Name() != "Player") {
      const auto was = c.before.active.find(object->InstanceId());
      if (was == c.before.active.end()) note(object->Name() + " stayed in the room");
    }
  }
  for (const Ref<GameObject>& root : c.roots) {
    if (!root || !root->ActiveInHierarchy()) continue;
    for (const engine::AudioSource* a : root->GetComponentsInChildren<engine::AudioSource>()) {
      if (a->IsActiveAndEnabled() && a->IsPlaying()) note(a->gameObject().Name() + " still sounds");
    }
    for (const engine::ParticleSystem* p :
         root->GetComponentsInChildren<engine::ParticleSystem>()) {
      if (p->IsActiveAndEnabled() && p->IsPlaying()) note(p->gameObject().Name() + " still emits");
    }
  }
  c.sighting.switchedOff = fault.empty();
  if (!fault.empty()) {
    c.sighting.how = "not switched off: " + fault;
  } else if (!c.sighting.showRan && c.sighting.switchedOn) {
    c.sighting.how = c.kind == Current::Kind::kVolume
                         ? "its volume " + c.tag + " was not walked into"
                     : c.kind == Current::Kind::kHeard ? "never heard in the restroom"
                                                       : "never seen from the restroom";
    if (c.kind == Current::Kind::kVolume && c.entered) {
      c.sighting.how = "walked into " + c.tag + " but nothing played";
    }
  }
}

void AnomalyWatch::Finish() {
  if (!_current) return;
  _finished.push_back(_current->sighting);
  _current.reset();
  _awaitingAfter = false;
  _awaitingOff = false;
}

std::optional<Vector3> AnomalyWatch::Focus() const {
  if (!_current || _awaitingAfter || !_current->sighting.switchedOn) return std::nullopt;
  return _current->focus;
}

bool AnomalyWatch::HasVolume() const {
  return _current && !_awaitingAfter && _current->kind == Current::Kind::kVolume;
}

bool AnomalyWatch::Entered() const {
  return _current && _current->entered;
}

bool AnomalyWatch::ShowRan() const {
  return _current && _current->sighting.showRan;
}

std::vector<AnomalyWatch::Sighting> AnomalyWatch::TakeFinished() {
  std::vector<Sighting> done;
  done.swap(_finished);
  return done;
}

}  // namespace app

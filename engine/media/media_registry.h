#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

class Animation;
class Animator;
class AudioListener;
class AudioSource;
class Camera;
class ContactShadow;
class Light;
class ParticleSystem;
class PostProcessLayer;
class Renderer;

// Components in the order they woke. A removal during an iteration leaves a hole that is closed
// once the outermost iteration ends, so the callbacks may create and destroy components freely;
// components added during an iteration are visited by it.
template <class T>
class ComponentList {
 public:
  void Add(T& component) { _items.push_back(&component); }
  void Remove(T& component) {
    const auto it = std::find(_items.begin(), _items.end(), &component);
    if (it == _items.end()) return;
    if (_iterating > 0) {
      *it = nullptr;
      _holes = true;
    } else {
      _items.erase(it);
    }
  }

  template <class F>
  void ForEach(F&& visit) {
    Iteration guard(*this);
    for (std::size_t i = 0; i < _items.size(); ++i) {
      if (T* item = _items[i]) visit(*item);
    }
  }

  // The first component for which `accept` is true, or nullptr.
  template <class F>
  T* FindFirst(F&& accept) const {
    for (T* item : _items) {
      if (item && accept(*item)) return item;
    }
    return nullptr;
  }

 private:
  struct Iteration {
    explicit Iteration(ComponentList& list) : list(list) { ++list._iterating; }
    ~Iteration() {
      if (--list._iterating == 0 && list._holes) {
        std::erase(list._items, nullptr);
        list._holes = false;
      }
    }
    ComponentList& list;
  };

  std::vector<T*> _items;
  int _iterating = 0;
  bool _holes = false;
};

// Every awake media component of a scene, so the media system, the renderer and the audio
// backend reach them without walking the scene. Components join when they wake and leave when
// they are destroyed.
class MediaRegistry final : public SceneService {
 public:
  explicit MediaRegistry(Scene& /*scene*/) {}

  // The registry of the active scene, or nullptr if no media component has woken in it.
  static MediaRegistry* Active();

  ComponentList<AudioSource>& AudioSources() { return _audioSources; }
  ComponentList<AudioListener>& AudioListeners() { return _audioListeners; }
  ComponentList<Animator>& Animators() { return _animators; }
  ComponentList<Animation>& Animations() { return _animations; }
  ComponentList<ParticleSystem>& ParticleSystems() { return _particleSystems; }
  ComponentList<Light>& Lights() { return _lights; }
  ComponentList<Camera>& Cameras() { return _cameras; }
  ComponentList<Renderer>& Renderers() { return _renderers; }
  ComponentList<PostProcessLayer>& PostProcessLayers() { return _postProcessLayers; }
  ComponentList<ContactShadow>& ContactShadows() { return _contactShadows; }

 private:
  ComponentList<AudioSource> _audioSources;
  ComponentList<AudioListener> _audioListeners;
  ComponentList<Animator> _animators;
  ComponentList<Animation> _animations;
  ComponentList<ParticleSystem> _particleSystems;
  ComponentList<Light> _lights;
  ComponentList<Camera> _cameras;
  ComponentList<Renderer> _renderers;
  ComponentList<PostProcessLayer> _postProcessLayers;
  ComponentList<ContactShadow> _contactShadows;
};

// Joins the component to its list when it wakes and takes it out when it is destroyed.
template <class T>
void RegisterMedia(T& component, ComponentList<T>& (MediaRegistry::*list)()) {
  (component.scene().template Service<MediaRegistry>().*list)().Add(component);
}

template <class T>
void UnregisterMedia(T& component, ComponentList<T>& (MediaRegistry::*list)()) {
  if (auto* registry = component.scene().template FindService<MediaRegistry>()) {
    (registry->*list)().Remove(component);
  }
}

}  // namespace engine

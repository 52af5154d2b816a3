#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace engine {

// A perspective camera for the renderer. Looks along its object's +Z axis.
class Camera final : public Behaviour {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // The first enabled camera on an active object tagged "MainCamera" in the active scene, in the
  // order the cameras woke; nullptr if there is none.
  static Camera* Main();

  // Vertical field of view in degrees, clamped to [1, 179].
  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees);
  // The near plane is at least 0.01; the far plane always lies beyond it.
  float NearClipPlane() const { return _near; }
  void SetNearClipPlane(float distance);
  float FarClipPlane() const { return _far; }
  void SetFarClipPlane(float distance);
  engine::Color BackgroundColor() const { return _background; }
  void SetBackgroundColor(engine::Color color) { _background = color; }
  // Cameras draw in increasing depth order.
  float Depth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }
  // Width over height of the screen (1 while the screen has no height).
  float Aspect() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  float _fieldOfView = 60.0f;
  float _near = 0.3f;
  float _far = 1000.0f;
  engine::Color _background{0.19f, 0.30f, 0.47f, 1.0f};
  float _depth = 0.0f;
};

// What the post-processing pass applies; the renderer reads it.
struct PostProcessProfile {
  float bloomIntensity = 0.5f;
  float vignetteIntensity = 0.3f;
  bool ambientOcclusion = true;
  // Exposure in stops.
  float exposure = 0.0f;
};

// The camera's post-processing switch: the pass runs while this is enabled.
class PostProcessLayer final : public Behaviour {
 public:
  const PostProcessProfile& Profile() const { return _profile; }
  void SetProfile(const PostProcessProfile& profile) { _profile = profile; }

  void Awake() override;
  void OnDestroy() override;

 private:
  PostProcessProfile _profile;
};

}  // namespace engine

/*
 * Keeps light and camera settings within usable ranges and lists lights, cameras and
 * post-processing layers in the media registry from Awake to OnDestroy. Disabling a component does
 * not take it off the list, so a lookup such as Camera::Main must test for active and enabled
 * itself.
 */
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/math/mathf.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/media/media_registry.h"

namespace engine {

void Light::SetIntensity(float intensity) {
  _intensity = std::max(intensity, 0.0f);
}

void Light::SetRange(float range) {
  _range = std::max(range, 0.0f);
}

void Light::SetSpotAngle(float degrees) {
  _spotAngle = Mathf::Clamp(degrees, 1.0f, 179.0f);
}

void Light::Awake() {
  RegisterMedia(*this, &MediaRegistry::Lights);
}

void Light::OnDestroy() {
  UnregisterMedia(*this, &MediaRegistry::Lights);
}

Camera* Camera::Main() {
  MediaRegistry* registry = MediaRegistry::Active();
  if (!registry) return nullptr;
  return registry->Cameras().FindFirst([](const Camera& camera) {
    return camera.IsActiveAndEnabled() && camera.CompareTag(kMainCameraTag);
  });
}

void Camera::SetFieldOfView(float degrees) {
  _fieldOfView = Mathf::Clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
  _near = std::max(distance, 0.01f);
  // Pushes the far plane out when the near plane reaches it: near 2000 with far 1000 gives far
  // 2000.01. Lowering the near plane later does not bring it back.
  _far = std::max(_far, _near + 0.01f);
}

void Camera::SetFarClipPlane(float distance) {
  _far = std::max(distance, _near + 0.01f);
}

float Camera::Aspect() const {
  const int height = Screen::Height();
  // Converted before dividing, since 1920 / 1080 in integers would give 1.
  return height > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(height) : 1.0f;
}

void Camera::Awake() {
  RegisterMedia(*this, &MediaRegistry::Cameras);
}

void Camera::OnDestroy() {
  UnregisterMedia(*this, &MediaRegistry::Cameras);
}

void PostProcessLayer::Awake() {
  RegisterMedia(*this, &MediaRegistry::PostProcessLayers);
}

void PostProcessLayer::OnDestroy() {
  UnregisterMedia(*this, &MediaRegistry::PostProcessLayers);
}

}  // namespace engine

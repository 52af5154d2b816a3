#pragma once

#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/media/camera.h"

// Runs the camera's post-processing only at the highest quality level. It checks every frame, so
// a level picked in the settings panel shows from the next frame on.
class PostProcessManager : public engine::ScriptBehaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // The layer is on exactly at ultraQualityIndex.
  void ApplyQuality();

  // Found on the same object at creation.
  engine::Ref<engine::PostProcessLayer> postProcessLayer;
  // The highest quality level, set at creation.
  int ultraQualityIndex = 0;
};

/*
 * Switches the layer by comparing the current quality level with the last index; Awake must find
 * the layer before ApplyQuality dereferences it.
 */
#include "game/shell/post_process_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/platform.h"

void PostProcessManager::Awake() {
  postProcessLayer = GetComponent<engine::PostProcessLayer>();
  // Six level names give index 5.
  ultraQualityIndex = static_cast<int>(engine::QualitySettings::Names().size()) - 1;
  ApplyQuality();
}

void PostProcessManager::OnEnable() {
  ApplyQuality();
}

void PostProcessManager::Update() {
  ApplyQuality();
}

void PostProcessManager::ApplyQuality() {
  postProcessLayer->SetEnabled(engine::QualitySettings::GetQualityLevel() == ultraQualityIndex);
}

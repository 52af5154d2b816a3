#pragma once

#include <memory>

#include "controller/input/settings_input/i_settings_input.h"

// Stands in front of whichever opening handler is current, so the panel subscribes once and
// never follows the switches between keyboard and touch. The proxy re-raises the current
// handler's event as its own and forwards the rest.
//
// The handlers are scene components the proxy does not own: a handler destroyed while current
// is let go of (it is then as if none had been set), so the proxy never calls into a freed one.
class ProxySettingsInputHandler final : public ISettingsInput {
 public:
  ProxySettingsInputHandler() = default;
  ProxySettingsInputHandler(const ProxySettingsInputHandler&) = delete;
  ProxySettingsInputHandler& operator=(const ProxySettingsInputHandler&) = delete;
  // Detaches from the current handler, which may outlive its proxy.
  ~ProxySettingsInputHandler() override;

  engine::Event<>& OnOpenSettings() override { return _onOpenSettings; }
  void SetSettingsField(const engine::Ref<engine::GameObject>& settingsField) override;
  void UpdateUIInput() override;

  // A null handler is ignored: the current one stays.
  void SetSettingsInputHandler(ISettingsInput* settingsInput);
  // What the proxy attaches to the current handler's event.
  void OpenSettingsAction();

  // The current handler, or null (none set yet, or destroyed since).
  ISettingsInput* CurrentSettingsInput() const;

 private:
  engine::Event<>::Callback Action();

  engine::Event<> _onOpenSettings;
  ISettingsInput* currentSettingsInput = nullptr;
  // Set when the current handler is a scene component: false once it has been freed.
  std::shared_ptr<const bool> _currentAlive;
};

#include "scenes/kit/submit_key.h"

#include "engine/input/input.h"

namespace kit {

void SubmitKey::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::kReturn)) return;
  engine::Button& target = *button;
  if (target.IsActiveAndEnabled() && target.IsInteractable()) target.OnClick().Invoke();
}

}  // namespace kit

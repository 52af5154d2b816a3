/*
 * Builds the overlay as one canvas whose children are a nearly opaque shade, an upright box for
 * the phone and a text label. The phone carries an animator whose clip works out the angle in code
 * from the sampled time. The canvas group and that animator are handed to the RotateScreen at the
 * end, so both have to be added before it is wired.
 */
#include "scenes/kit/rotate_overlay.h"

#include <cmath>
#include <memory>

#include "engine/media/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/shell/rotate_screen.h"

namespace kit {
namespace {

// The phone tips from upright to its side and back, over and over.
std::shared_ptr<const engine::AnimatorController> TurnController() {
  auto controller = std::make_shared<engine::AnimatorController>("Turn");
  engine::AnimatorState turn;
  turn.name = "Turn";
  turn.clip.name = "Turn";
  turn.clip.length = 2.0f;
  turn.clip.pose = [](const engine::AnimationSample& sample) {
    const float t = sample.normalizedTime;
    // With t as the share of the 2 s clip, the phone tips over until 0.3, rests on its side until
    // 0.5, is upright again at 0.8 and waits there. At t = 0.15 tip is 0.5, so the angle is -45
    // degrees. Both formulas give 1 at t = 0.5, so the pose does not jump where they meet.
    const float tip =
        t < 0.5f ? std::min(t / 0.3f, 1.0f) : std::max(1.0f - (t - 0.5f) / 0.3f, 0.0f);
    sample.target.transform().SetLocalEulerAngles({0, 0, -90.0f * tip});
  };
  controller->AddState(std::move(turn));
  return controller;
}

}  // namespace

void BuildRotateOverlay(engine::Scene& scene) {
  engine::GameObject& canvas = scene.CreateGameObject("Rotate Screen");
  auto& layer = canvas.AddComponent<engine::Canvas>();
  layer.SetReferenceResolution({720, 1280}, 0.0f);
  layer.SetSortingOrder(100);
  auto& group = canvas.AddComponent<engine::CanvasGroup>();
  engine::GameObject& shade = scene.CreateGameObject("Rotate Shade", &canvas.transform());
  shade.AddComponent<engine::RectTransform>().SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                                        {0, 0});
  shade.AddComponent<engine::Image>().SetColor({0.05f, 0.06f, 0.08f, 0.97f});
  engine::GameObject& phone = scene.CreateGameObject("Rotate Phone", &canvas.transform());
  phone.AddComponent<engine::RectTransform>().SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                        {0, 120}, {160, 280});
  phone.AddComponent<engine::Image>().SetColor({0.9f, 0.9f, 0.92f, 1});
  auto& turn = phone.AddComponent<engine::Animator>();
  turn.SetController(TurnController());
  // Unscaled time keeps the phone turning even while the game's time scale is 0.
  turn.SetUpdateMode(engine::Animator::UpdateMode::kUnscaledTime);
  engine::GameObject& words = scene.CreateGameObject("Rotate Text", &canvas.transform());
  words.AddComponent<engine::RectTransform>().SetLayout({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f},
                                                        {0, -150}, {-80, 160});
  auto& label = words.AddComponent<engine::TextLabel>();
  label.SetText("Turn your device sideways to play");
  label.SetFontSize(44);
  label.SetAlignment(engine::TextAlignment::kCenter);
  auto& rotate = canvas.AddComponent<RotateScreen>();
  rotate._canvasGroup = group;
  rotate._animator = turn;
}

}  // namespace kit

/*
 * Builds the overlay from nested boxes and turns the phone with one looping clip made in code.
 * BuildRotateScreenOverlay creates the canvas, the veil and the phone, then hands the canvas group
 * and the animator to RotateScreen, which fades the one and switches the other. The animator sits
 * on the veil's object and its clip looks for a child by name, so the hierarchy and the name
 * "Phone" have to stay in step.
 */
#include "game/shell/rotate_screen_overlay.h"

#include <memory>

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/media/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

// Above the title screen, the game's interface and the settings panel.
constexpr int kSortingOrder = 1000;
// One turn: upright for a moment, a quarter turn to the left, sideways for a moment, back.
constexpr float kTurnLength = 2.4f;

// The phases end at 0.4, 1.2, 1.6 and 2.4 seconds, which is kTurnLength, so the loop closes at 0
// degrees. The easing starts and stops each turn gently: at t = 0.6 a quarter of the turn has
// passed, eased to 0.156, or about 14 degrees.
float TurnAngle(float t) {
  constexpr float kHold = 0.4f, kTurn = 0.8f;
  auto eased = [](float x) { return x * x * (3.0f - 2.0f * x); };
  if (t < kHold) return 0.0f;
  if (t < kHold + kTurn) return 90.0f * eased((t - kHold) / kTurn);
  if (t < 2 * kHold + kTurn) return 90.0f;
  // The clamp holds the phone upright for a time past the end of the turn, where the cubic would
  // run on.
  return 90.0f * (1.0f - eased(engine::Mathf::Clamp01((t - 2 * kHold - kTurn) / kTurn)));
}

std::shared_ptr<const engine::AnimatorController> TurnController() {
  auto controller = std::make_shared<engine::AnimatorController>("RotateScreen");
  engine::AnimatorState state;
  state.name = "Turn";
  state.clip.name = "Turn";
  state.clip.length = kTurnLength;
  state.clip.loop = true;
  state.clip.pose = [](const engine::AnimationSample& sample) {
    engine::Transform* phone = sample.target.transform().Find("Phone");
    if (phone) phone->SetLocalRotation(engine::Quaternion::Euler(0, 0, TurnAngle(sample.time)));
  };
  controller->AddState(std::move(state));
  return controller;
}

engine::GameObject& Box(engine::Scene& scene, const char* name, engine::GameObject& parent,
                        engine::Vector2 size, engine::Color color) {
  engine::GameObject& object = scene.CreateGameObject(name, &parent.transform());
  object.AddComponent<engine::RectTransform>().SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                         {0, 0}, size);
  auto& image = object.AddComponent<engine::Image>();
  image.SetColor(color);
  // The boxes let ray casts through, so the veil behind them is the one target.
  image.SetRaycastTarget(false);
  return object;
}

}  // namespace

RotateScreen& BuildRotateScreenOverlay(engine::Scene& scene) {
  engine::GameObject& root = scene.CreateGameObject("RotateScreenCanvas");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution({1080, 1920}, 0.5f);
  canvas.SetSortingOrder(kSortingOrder);

  engine::GameObject& overlay = scene.CreateGameObject("RotateScreen", &root.transform());
  overlay.AddComponent<engine::RectTransform>().SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                                          {0, 0});
  // The veil takes every tap while the overlay blocks ray casts.
  overlay.AddComponent<engine::Image>().SetColor({0.05f, 0.05f, 0.07f, 0.94f});
  auto& group = overlay.AddComponent<engine::CanvasGroup>();

  engine::GameObject& phone = Box(scene, "Phone", overlay, {220, 400}, {0.85f, 0.87f, 0.90f, 1.0f});
  Box(scene, "Display", phone, {184, 320}, {0.12f, 0.14f, 0.18f, 1.0f});

  auto& animator = overlay.AddComponent<engine::Animator>();
  animator.SetController(TurnController());
  // It turns while the game is paused too, like the overlay's fades.
  animator.SetUpdateMode(engine::Animator::UpdateMode::kUnscaledTime);

  auto& rotate = overlay.AddComponent<RotateScreen>();
  rotate._canvasGroup = group;
  rotate._animator = animator;
  return rotate;
}

/*
 * Fits root overlay canvases to the screen and hands out a scene's canvases in drawing order.
 * Awake enters a canvas in a per-scene registry, which InDrawOrder filters and sorts, and
 * OnDestroy takes it out again. The setters store their values and call Refresh, which works out
 * the scale and writes the layout; RefreshAll does the same for the canvases InDrawOrder yields.
 * Refresh saves the canvas's own layout before first replacing it, and SetRenderMode puts it back
 * on a switch to world space.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// The scene's woken canvases in creation order, so that finding them each frame does not
// walk the whole scene.
struct CanvasRegistry final : SceneService {
  explicit CanvasRegistry(Scene& /*scene*/) {}
  std::vector<Canvas*> canvases;
};

// Goes by the object first: a canvas with id 40 on object 5 comes before one with id 12 on object
// 9.
bool CreatedBefore(const Canvas* a, const Canvas* b) {
  const auto aObject = a->gameObject().InstanceId();
  const auto bObject = b->gameObject().InstanceId();
  return aObject != bObject ? aObject < bObject : a->InstanceId() < b->InstanceId();
}

void Visit(GameObject& object, const std::function<void(GameObject&)>& visit) {
  if (!object.ActiveInHierarchy()) return;
  visit(object);
  for (Transform* child : object.transform().Children()) Visit(child->gameObject(), visit);
}

}  // namespace

void Canvas::Awake() {
  std::vector<Canvas*>& canvases = gameObject().scene().Service<CanvasRegistry>().canvases;
  // Keeping the list sorted lets equal sorting orders in InDrawOrder fall back to creation order.
  canvases.insert(std::upper_bound(canvases.begin(), canvases.end(), this, CreatedBefore), this);
  Refresh();
}

void Canvas::OnDestroy() {
  if (auto* registry = gameObject().scene().FindService<CanvasRegistry>()) {
    std::erase(registry->canvases, this);
  }
}

void Canvas::SetRenderMode(RenderMode mode) {
  _mode = mode;
  if (mode == RenderMode::kWorldSpace && _beforeOverlay) {
    const OwnLayout own = *_beforeOverlay;
    // Dropped so that the next switch to overlay saves the layout as it is then.
    _beforeOverlay.reset();
    Transform& t = transform();
    t.SetLocalPosition(own.localPosition);
    t.SetLocalRotation(own.localRotation);
    t.SetLocalScale(own.localScale);
    Rect().SetLayout(own.anchorMin, own.anchorMax, own.pivot, own.anchoredPosition, own.sizeDelta);
  }
  Refresh();
}

void Canvas::SetScaleFactor(float scale) {
  _scaleWithScreen = false;
  // Refresh divides by the scale, so zero and negative values become 1.
  _scaleFactor = scale > 0.0f ? scale : 1.0f;
  Refresh();
}

void Canvas::SetReferenceResolution(Vector2 resolution, float matchWidthOrHeight) {
  _scaleWithScreen = true;
  _referenceResolution = resolution;
  _match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  Refresh();
}

void Canvas::SetMinimumScaleFactor(float scale) {
  // The floor applies only while scaling with the screen; a fixed scale factor ignores it.
  _minimumScale = std::max(scale, 0.0f);
  Refresh();
}

float Canvas::ScaleFactor() const {
  if (!_scaleWithScreen) return _scaleFactor;
  const float width = static_cast<float>(Screen::Width());
  const float height = static_cast<float>(Screen::Height());
  if (!(width > 0.0f && height > 0.0f && _referenceResolution.x > 0.0f &&
        _referenceResolution.y > 0.0f)) {
    return 1.0f;
  }
  // Blending the logarithms keeps the scale symmetric: half-way between twice and half the
  // reference is 1, not 1.25.
  const float logWidth = std::log2(width / _referenceResolution.x);
  const float logHeight = std::log2(height / _referenceResolution.y);
  // A 1600 by 1200 screen against a reference of 800 by 1200 has logarithms 1 and 0, so a match of
  // 0 gives 2, 1 gives 1 and 0.5 about 1.41. The minimum comes last and can only raise the result.
  return std::max(std::exp2(logWidth + (logHeight - logWidth) * _match), _minimumScale);
}

RectTransform& Canvas::Rect() {
  if (auto* rect = GetComponent<RectTransform>()) return *rect;
  return gameObject().AddComponent<RectTransform>();
}

bool Canvas::IsRootCanvas() const {
  for (const Transform* t = transform().Parent(); t; t = t->Parent()) {
    if (t->gameObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

void Canvas::Refresh() {
  if (_mode != RenderMode::kScreenSpaceOverlay || !IsRootCanvas()) return;
  const float scale = ScaleFactor();
  const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  Transform& t = transform();
  RectTransform& rect = Rect();
  // Saved only once; a later refresh would save the overlay's own layout and lose the original.
  if (!_beforeOverlay) {
    _beforeOverlay =
        OwnLayout{t.LocalPosition(), t.LocalRotation(), t.LocalScale(),          rect.AnchorMin(),
                  rect.AnchorMax(),  rect.Pivot(),      rect.AnchoredPosition(), rect.SizeDelta()};
  }
  if (t.LocalScale() != Vector3{scale, scale, 1.0f}) t.SetLocalScale({scale, scale, 1.0f});
  if (t.LocalRotation() != Quaternion::Identity()) t.SetLocalRotation(Quaternion::Identity());
  // A 1920 by 1080 screen at scale 2 gets a size of 960 by 540 centred on (960, 540), which the
  // local scale stretches back over the screen.
  rect.SetLayout(Vector2::Zero(), Vector2::Zero(), {0.5f, 0.5f}, screen * 0.5f, screen / scale);
}

std::vector<Canvas*> Canvas::InDrawOrder(const Scene& scene) {
  std::vector<Canvas*> canvases;
  InDrawOrder(scene, canvases);
  return canvases;
}

void Canvas::InDrawOrder(const Scene& scene, std::vector<Canvas*>& canvases) {
  canvases.clear();
  const CanvasRegistry* registry = scene.FindService<CanvasRegistry>();
  if (!registry) return;
  for (Canvas* canvas : registry->canvases) {
    const GameObject& object = canvas->gameObject();
    if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) continue;
    if (canvas->Enabled() && canvas->IsRootCanvas()) canvases.push_back(canvas);
  }
  // An insertion sort: stable like std::stable_sort, without its scratch buffer, and there are
  // only ever a few canvases.
  auto before = [](const Canvas* a, const Canvas* b) {
    const bool aOverlay = a->Mode() == RenderMode::kScreenSpaceOverlay;
    const bool bOverlay = b->Mode() == RenderMode::kScreenSpaceOverlay;
    // Overlays go last whatever their order: an overlay at 0 comes after a world-space canvas at
    // 100.
    if (aOverlay != bOverlay) return bOverlay;
    return a->SortingOrder() < b->SortingOrder();
  };
  for (std::size_t i = 1; i < canvases.size(); ++i) {
    Canvas* canvas = canvases[i];
    std::size_t j = i;
    // `before` is false for equals, so a canvas never passes one of the same order.
    for (; j > 0 && before(canvas, canvases[j - 1]); --j) canvases[j] = canvases[j - 1];
    canvases[j] = canvas;
  }
}

void Canvas::RefreshAll(const Scene& scene) {
  for (Canvas* canvas : InDrawOrder(scene)) canvas->Refresh();
}

void Canvas::VisitInDrawOrder(const std::function<void(GameObject&)>& visit) const {
  // Neither a disabled canvas nor a nested one stops the walk; only an inactive object does, along
  // with everything below it.
  Visit(gameObject(), visit);
}

}  // namespace engine

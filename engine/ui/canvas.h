#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class EventCamera;
class GameObject;
class RectTransform;
class Scene;

enum class RenderMode { kScreenSpaceOverlay, kWorldSpace };

// The root of a UI tree. A screen-space overlay canvas covers the screen: its world space is the
// screen's pixels (origin at the bottom left), and its rectangle is the screen size divided by
// its scale factor, so children laid out for the reference resolution keep their proportions.
// A world-space canvas stands in the room where its transform puts it, with the size its
// RectTransform is given. Canvases inside another canvas's tree are part of that tree.
//
// Added to a running scene, a canvas lays itself out at once: give the mode to AddComponent
// (AddComponent<Canvas>(RenderMode::kWorldSpace)) to make a world-space one. Switched from an
// overlay to world space, a canvas gets back the transform and rectangle it had before it was
// fitted to the screen.
class Canvas final : public Behaviour {
 public:
  explicit Canvas(RenderMode mode = RenderMode::kScreenSpaceOverlay) : _mode(mode) {}
  RenderMode Mode() const { return _mode; }
  void SetRenderMode(RenderMode mode);
  // Higher draws later, on top. Overlays are always above world-space canvases.
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  // The camera pointer events of a world-space canvas are cast through; without one a
  // world-space canvas takes no pointer events.
  const EventCamera* WorldCamera() const { return _worldCamera; }
  void SetWorldCamera(const EventCamera* camera) { _worldCamera = camera; }

  // Constant scaling (the default: 1 canvas unit per pixel).
  void SetScaleFactor(float scale);
  // Scales with the screen: width and height matched to the reference resolution, blended
  // logarithmically by `matchWidthOrHeight` (0: width only, 1: height only).
  void SetReferenceResolution(Vector2 resolution, float matchWidthOrHeight = 0.5f);
  // With scaling by the screen: never below this scale, so that text stays readable in a small
  // window (0, the default: no limit).
  void SetMinimumScaleFactor(float scale);
  // The scale in use now, for an overlay.
  float ScaleFactor() const;

  // The canvas's own rectangle (added on first use).
  RectTransform& Rect();
  bool IsRootCanvas() const;

  // Fits an overlay to the current screen; world-space canvases keep their layout.
  void Refresh();
  // Every enabled root canvas on an active object of the scene, bottom first: world-space
  // canvases, then overlays, each by sorting order, then in creation order. Only canvases that
  // have woken count (so none while the scene is still being built).
  static std::vector<Canvas*> InDrawOrder(const Scene& scene);
  // The same into `canvases` (emptied first), whose storage is reused from call to call.
  static void InDrawOrder(const Scene& scene, std::vector<Canvas*>& canvases);
  static void RefreshAll(const Scene& scene);
  // Every active object of this canvas's tree in draw order: a parent before its children,
  // earlier siblings before later ones, so the later an object comes the higher it is drawn.
  void VisitInDrawOrder(const std::function<void(GameObject&)>& visit) const;

  void Awake() override;
  void OnEnable() override { Refresh(); }
  void OnDestroy() override;

 private:
  // What fitting to the screen overwrote.
  struct OwnLayout {
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  };

  RenderMode _mode = RenderMode::kScreenSpaceOverlay;
  int _sortingOrder = 0;
  const EventCamera* _worldCamera = nullptr;
  float _scaleFactor = 1.0f;
  bool _scaleWithScreen = false;
  Vector2 _referenceResolution{800.0f, 600.0f};
  float _match = 0.5f;
  float _minimumScale = 0.0f;
  std::optional<OwnLayout> _beforeOverlay;
};

}  // namespace engine

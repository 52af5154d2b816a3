#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Canvas;
using engine::Vector3;
using ui_test::GameObject;
using ui_test::RectTransform;
using ui_test::UITest;
using ui_test::Vector2;

// Counts the size changes its object's rectangle reports.
class SizeWatcher : public engine::Behaviour {
 public:
  int changes = 0;
  void OnRectTransformDimensionsChange() override { ++changes; }
};

// A world-space canvas made while the scene runs keeps the pose and size it is given, whether it
// is made world-space at once or switched after it was added.
TEST_F(UITest, AWorldSpaceCanvasAddedToARunningSceneKeepsItsTransformAndSize) {
  for (const bool switchedAfter : {false, true}) {
    SCOPED_TRACE(switchedAfter ? "switched after AddComponent" : "made world-space at once");
    GameObject& board = Create("Board");
    board.transform().SetPosition({2, 1, 5});
    board.transform().SetLocalEulerAngles({0, 30, 0});
    board.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    auto& rect = board.AddComponent<RectTransform>();
    rect.SetSizeDelta({400, 200});
    auto& watcher = board.AddComponent<SizeWatcher>();

    Canvas* world = nullptr;
    if (switchedAfter) {
      world = &board.AddComponent<Canvas>();
      world->SetRenderMode(engine::RenderMode::kWorldSpace);
    } else {
      world = &board.AddComponent<Canvas>(engine::RenderMode::kWorldSpace);
      EXPECT_EQ(watcher.changes, 0);
    }
    Tick();
    EXPECT_EQ(world->Mode(), engine::RenderMode::kWorldSpace);
    const engine::Transform& t = board.transform();
    EXPECT_NEAR((t.Position() - Vector3{2, 1, 5}).Magnitude(), 0, 1e-5f);
    EXPECT_NEAR(t.LocalEulerAngles().y, 30, 1e-3f);
    EXPECT_EQ(t.LocalScale(), (Vector3{0.01f, 0.01f, 0.01f}));
    EXPECT_EQ(rect.Size(), (Vector2{400, 200}));
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{2, 1}));
  }
}

// Canvases of one sorting order are stacked by creation, however late they woke.
TEST_F(UITest, CanvasesOfOneOrderStackByCreationWhenTheyWokeLater) {
  GameObject& early = Create("Early");
  early.SetActive(false);
  auto& earlyCanvas = early.AddComponent<Canvas>();
  auto& lateCanvas = Create("Late").AddComponent<Canvas>();
  EXPECT_EQ(Canvas::InDrawOrder(ActiveScene()), (std::vector<Canvas*>{canvas, &lateCanvas}));
  early.SetActive(true);
  EXPECT_EQ(Canvas::InDrawOrder(ActiveScene()),
            (std::vector<Canvas*>{canvas, &earlyCanvas, &lateCanvas}));
  earlyCanvas.SetSortingOrder(1);
  EXPECT_EQ(Canvas::InDrawOrder(ActiveScene()),
            (std::vector<Canvas*>{canvas, &lateCanvas, &earlyCanvas}));
  engine::Destroy(lateCanvas);
  Tick();
  EXPECT_EQ(Canvas::InDrawOrder(ActiveScene()), (std::vector<Canvas*>{canvas, &earlyCanvas}));
}

}  // namespace

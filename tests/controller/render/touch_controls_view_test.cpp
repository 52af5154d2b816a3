// The touch controls as the desktop backend gathers them to draw: solid screen-space quads at
// the controls' places, the stick only while it is held.
#include <memory>
#include <string>

#include "engine/desktop/font_atlas.h"
#include "engine/desktop/render_frame.h"
#include "engine/desktop/scene_view.h"
#include "tests/controller/support/controller_test.h"

namespace controller_test {
namespace {

using engine::Vector2;

class TouchControlsViewTest : public ControllerTest {
 protected:
  void SetUp() override {
    std::string error;
    atlas = engine::desktop::FontAtlas::Build("", 32, &error);
    ASSERT_NE(atlas, nullptr) << error;
    ControllerSceneOptions options;
    options.inputType = InputType::Mobile;
    Load(options);
    Tick();
  }
  // The solid quads drawn with some opacity whose centre (screen pixels, origin bottom left)
  // is within a pixel of `centre`, of the given size.
  int QuadsAt(Vector2 centre, Vector2 size) {
    view.Gather(ActiveScene(), *atlas, 720, frame);
    int found = 0;
    for (const engine::desktop::ScreenQuad& q : frame.screenUi) {
      if (q.text || q.color.a <= 0.0f) continue;
      const Vector2 topLeft = q.corners[0];
      const Vector2 bottomRight = q.corners[2];
      const Vector2 mid{(topLeft.x + bottomRight.x) * 0.5f,
                        720.0f - (topLeft.y + bottomRight.y) * 0.5f};
      const Vector2 extent{bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
      if (Vector2::Distance(mid, centre) < 1.0f && Vector2::Distance(extent, size) < 1.0f) {
        ++found;
      }
    }
    return found;
  }
  std::unique_ptr<engine::desktop::FontAtlas> atlas;
  engine::desktop::SceneView view;
  engine::desktop::RenderFrame frame;
};

TEST_F(TouchControlsViewTest, TheRunFieldAndTheJumpButtonAreDrawnTheStickOnlyWhileHeld) {
  EXPECT_EQ(QuadsAt({210, 530}, {420, 180}), 1);   // the run field
  EXPECT_EQ(QuadsAt({1130, 150}, {180, 180}), 1);  // the jump button
  EXPECT_EQ(QuadsAt({210, 210}, {200, 200}), 0);   // the stick, faded out at rest
  Feed().TouchDown(0, {180, 160});
  Tick();
  EXPECT_EQ(QuadsAt({180, 160}, {200, 200}), 1);  // the base under the finger
  EXPECT_EQ(QuadsAt({180, 160}, {80, 80}), 1);    // the knob at its centre
  Feed().Drag(0, {180, 260});
  Tick();
  EXPECT_EQ(QuadsAt({180, 260}, {80, 80}), 1);  // the knob on the base's edge
}

TEST_F(TouchControlsViewTest, UnderKeyboardInputNothingOfTheControlsIsDrawn) {
  room.wiring->currentInputType.SetValue(InputType::KeyboardMouse);
  Tick();
  view.Gather(ActiveScene(), *atlas, 720, frame);
  EXPECT_TRUE(frame.screenUi.empty());
}

}  // namespace
}  // namespace controller_test

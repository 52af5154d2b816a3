#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/scenes/game_fixture.h"

namespace scenes_testing {

// A rendered frame, RGB, top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

// Mean absolute difference per channel, 0..255 (255 for pictures of different sizes).
double MeanDifference(const Picture& a, const Picture& b);
// Pixels whose colour differs by more than `tolerance` in some channel.
int ChangedPixels(const Picture& a, const Picture& b, int tolerance = 24);

// Game tests that render the game scene in a window. Rendering needs a display: the test body
// runs in a child process of its own under xvfb-run with Mesa's software renderer, started by
// RunRendered, which reports the child's result.
class ViewTest : public GameTest {
 protected:
  // Whether there is a display, or xvfb-run to make one.
  static bool CanRender();
  // In the parent: runs this test again under xvfb-run and expects it to pass; answers false.
  // In the child (on the virtual display): answers true, and the test goes on to render.
  bool RunRendered();

  // Renders the game scene at toilet 0 with the player standing at `feet` heading `yaw`, the
  // run controller configured by `configure` before the scene wakes, and returns the frame.
  // `play`, if given, runs once the scene has woken, and the frame is taken `seconds` later.
  Picture View(engine::Vector3 feet, float yaw,
               const std::function<void(GameManager&)>& configure = {},
               const std::function<void()>& play = {}, float seconds = 0.0f);

  std::filesystem::path Folder();

 private:
  std::filesystem::path _folder;
};

}  // namespace scenes_testing

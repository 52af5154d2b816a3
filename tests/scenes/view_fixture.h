#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/desktop/renderer.h"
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
// A PNG of the pictures in reading order, `columns` to a row, each shrunk `shrink` times and
// labelled with its name, and beside it `path` + ".txt", the legend of where each one is.
void WriteContactSheet(const std::string& path,
                       const std::vector<std::pair<std::string, Picture>>& sheet, int columns,
                       int shrink);

// Where the view tests keep their pictures for a person to look at: the folder that
// RESTROOM_PICTURES names, or nothing when it is not set (writing them costs time).
std::optional<std::string> PicturePath(const std::string& fileName);
// The picture as a PNG under that folder, when it is set.
void KeepPicture(const Picture& picture, const std::string& fileName);

// Game tests that render the game scene in a window. Rendering needs a display: the test body
// runs in a child process of its own under xvfb-run with Mesa's software renderer, started by
// RunRendered, which reports the child's result. The scene runs headless, as in every game
// test, and is drawn only when a picture is taken: drawing changes nothing in the scene, and on
// a software rasteriser it costs far more than the frames themselves.
// Where the loop moves the player: the capsule's feet as it first touches the exit's volume
// (`atNext`) and the entrance's (`atPrevious`), and where the half-turn puts the latter
// (`turned`, mirrored through the entrance's middle).
struct LoopSpots {
  engine::Vector3 atNext, atPrevious, turned;
};
LoopSpots LoopMoveSpots();

class ViewTest : public GameTest {
 protected:
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 270;

  ViewTest();
  ~ViewTest() override;

  // Whether there is a display, or xvfb-run to make one.
  static bool CanRender();
  // In the parent: runs this test again under xvfb-run and expects it to pass; answers false.
  // In the child (on the virtual display): answers true, and the test goes on to render.
  bool RunRendered();

  // Loads the game scene at toilet 0 with the player standing at `feet` heading `yaw`, the run
  // controller configured by `configure` before the scene wakes, and runs its first frames.
  void Open(engine::Vector3 feet, float yaw,
            const std::function<void(GameManager&)>& configure = {});
  // What the game's renderer draws of the active scene as it is now, in the test's window;
  // `screenUi` false leaves out what is drawn over the room (messages, captions, the boards).
  Picture Shoot(bool screenUi = true);
  // What the last Shoot drew.
  engine::desktop::RenderStats LastStats() const;
  // Open, then Shoot.
  Picture View(engine::Vector3 feet, float yaw,
               const std::function<void(GameManager&)>& configure = {});
  // The pictures to come are drawn in a window of this size, kWidth x kHeight (cheap on a software
  // rasteriser) unless set; the virtual display holds up to 2560 x 1440. A new size closes the
  // window and the scene, so the next Open starts afresh; the screen takes the size at once.
  void UseWindowSize(int width, int height);

  // Turns the body to heading `yaw` by mouse motion, a hand's turn a frame.
  void TurnTo(float yaw);

 private:
  struct Camera;
  // Opens the window and the renderer once; false (a failure reported) when it cannot.
  bool OpenCamera();
  std::unique_ptr<Camera> _camera;
  int _width = kWidth;
  int _height = kHeight;
};

}  // namespace scenes_testing

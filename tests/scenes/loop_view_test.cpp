// The loop is invisible on screen: the picture from where the player stands when a shift or a
// half-turn happens and the one from where it puts the player are the same. The game scene is
// rendered with the player placed at each of the two spots and the frames compared pixel by
// pixel; the moves' arithmetic itself is checked by the headless loop tests.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/desktop/desktop_backend.h"
#include "scenes/game/game_scene.h"
#include "tests/scenes/game_fixture.h"

namespace scenes_testing {
namespace {

namespace fs = std::filesystem;
using engine::Vector3;
using L = GameLayout;

constexpr const char* kChildVariable = "RESTROOM_SCENES_VIEW_CHILD";

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

Picture LoadPicture(const fs::path& path) {
  Picture picture;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
  if (data) {
    picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(data);
  }
  return picture;
}

// Mean absolute difference per channel, 0..255.
double MeanDifference(const Picture& a, const Picture& b) {
  if (a.rgb.empty() || a.rgb.size() != b.rgb.size()) return 255.0;
  double sum = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
  return sum / static_cast<double>(a.rgb.size());
}

bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string dirs = path;
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    if (access((fs::path(dirs.substr(start, end - start)) / program).c_str(), X_OK) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

class LoopViewTest : public GameTest {
 protected:
  // Renders the game scene at toilet 0 with the player standing at `feet` heading `yaw`, and
  // loads the saved frame.
  Picture View(Vector3 feet, float yaw, const fs::path& file) {
    engine::SceneManager::ClearBuild();
    engine::SceneManager::AddToBuild("Home", [](engine::Scene&) {});
    engine::SceneManager::AddToBuild("Game", [feet, yaw](engine::Scene& scene) {
      BuildGameScene(scene);
      engine::GameObject* player = scene.Find("Player");
      player->transform().SetPosition(feet);
      player->transform().SetEulerAngles({0, yaw, 0});
    });
    engine::desktop::DesktopOptions options;
    options.window.width = 480;
    options.window.height = 270;
    options.sound = false;
    options.screenshotPath = file.string();
    options.screenshotFrame = 4;
    std::string error;
    auto backend = engine::desktop::DesktopBackend::Open(options, &error);
    if (!backend) {
      ADD_FAILURE() << error;
      return {};
    }
    runtime.AddSystem(*backend);
    LoadGame();
    for (int i = 0; i < 8 && !backend->ScreenshotSaved(); ++i) Tick();
    EXPECT_TRUE(backend->ScreenshotSaved()) << backend->Error();
    runtime.RemoveSystem(*backend);
    engine::SceneManager::Reset();
    return LoadPicture(file);
  }
};

TEST_F(LoopViewTest, TheViewsJustBeforeAndJustAfterEachMoveAreTheSamePicture) {
  if (!std::getenv(kChildVariable)) {
    // Run in a process of its own on a virtual display.
    if (!OnPath("xvfb-run"))
      GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    const std::string command = std::string("xvfb-run -a -s \"-screen 0 640x480x24\" env ") +
                                kChildVariable +
                                "=1 LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 " + self +
                                " --gtest_filter=LoopViewTest.* > /tmp/restroom-view-" +
                                std::to_string(getpid()) + ".log 2>&1";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0)
        << "the rendered run failed; its output is in /tmp/restroom-view-" << getpid() << ".log";
    return;
  }
  const fs::path dir = fs::temp_directory_path() / ("restroom-view-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const float r = L::kCapsuleRadius;
  const float half = L::kTriggerThickness * 0.5f;
  // Where the capsule stands when it first touches each exit volume, and where each move puts it.
  const Vector3 atNext = L::InExit(L::kCorridor.OnRun(L::kNextTriggerX - half - r));
  const Vector3 shifted = atNext - L::kCorridorOffset;
  const Vector3 atPrevious = L::InEntrance(L::kCorridor.OnRun(L::kPreviousTriggerX + half + r));
  const Vector3 m = L::EntranceMiddle();
  const Vector3 turned{2 * m.x - atPrevious.x, 0, 2 * m.z - atPrevious.z};
  struct Move {
    const char* name;
    Vector3 from;
    float fromYaw;
    Vector3 to;
    float toYaw;
  };
  const Move moves[] = {
      {"shift, looking on", atNext, 90, shifted, 90},
      {"shift, looking back", atNext, 270, shifted, 270},
      {"shift, looking at the side wall", atNext, 0, shifted, 0},
      {"half-turn, walking out", atPrevious, 270, turned, 90},
      {"half-turn, looking at the side wall", atPrevious, 0, turned, 180},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.name);
    const Picture before = View(move.from, move.fromYaw, dir / "before.png");
    const Picture after = View(move.to, move.toYaw, dir / "after.png");
    ASSERT_FALSE(before.rgb.empty());
    const double same = MeanDifference(before, after);
    EXPECT_LT(same, 1.5);
    std::printf("%s: mean difference %.3f\n", move.name, same);
  }
  // The measure can tell: a step further along the run is another picture.
  const Picture here = View(atNext, 90, dir / "here.png");
  const Picture further = View(atNext + Vector3{0.6f, 0, 0}, 90, dir / "further.png");
  EXPECT_GT(MeanDifference(here, further), 3.0);
  fs::remove_all(dir);
}

}  // namespace scenes_testing

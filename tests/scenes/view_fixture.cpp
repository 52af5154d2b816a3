#include "tests/scenes/view_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/desktop/desktop_backend.h"
#include "engine/desktop/screenshot.h"
#include "scenes/game/game_scene.h"

namespace scenes_testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChildVariable = "RESTROOM_SCENES_VIEW_CHILD";

bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  const std::string dirs = path;
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    if (access((fs::path(dirs.substr(start, end - start)) / program).c_str(), X_OK) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

Picture LoadPicture(const fs::path& path) {
  Picture picture;
  std::string error;
  if (!engine::desktop::ReadPng(path.string(), picture.width, picture.height, picture.rgb,
                                &error)) {
    ADD_FAILURE() << error;
  }
  return picture;
}

}  // namespace

double MeanDifference(const Picture& a, const Picture& b) {
  if (a.rgb.empty() || a.rgb.size() != b.rgb.size()) return 255.0;
  double sum = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
  return sum / static_cast<double>(a.rgb.size());
}

int ChangedPixels(const Picture& a, const Picture& b, int tolerance) {
  if (a.rgb.empty() || a.rgb.size() != b.rgb.size()) return a.width * a.height;
  int changed = 0;
  for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
    bool differs = false;
    for (std::size_t c = 0; c < 3; ++c)
      differs = differs || std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])) > tolerance;
    changed += differs ? 1 : 0;
  }
  return changed;
}

bool ViewTest::CanRender() {
  return std::getenv(kChildVariable) || OnPath("xvfb-run");
}

bool ViewTest::RunRendered() {
  if (std::getenv(kChildVariable)) return true;
  char self[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  EXPECT_GT(n, 0);
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string(info->test_suite_name()) + "." + info->name();
  const fs::path log =
      fs::temp_directory_path() / ("restroom-" + std::to_string(getpid()) + ".log");
  const std::string command = std::string("xvfb-run -a -s \"-screen 0 640x480x24\" env ") +
                              kChildVariable +
                              "=1 LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 " + self +
                              " --gtest_filter=" + filter + " > " + log.string() + " 2>&1";
  const int raw = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0)
      << "the rendered run failed; its output is in " << log.string();
  return false;
}

fs::path ViewTest::Folder() {
  if (_folder.empty()) {
    _folder = fs::temp_directory_path() / ("restroom-view-" + std::to_string(getpid()));
    fs::create_directories(_folder);
  }
  return _folder;
}

Picture ViewTest::View(engine::Vector3 feet, float yaw,
                       const std::function<void(GameManager&)>& configure,
                       const std::function<void()>& play, float seconds) {
  engine::SceneManager::ClearBuild();
  engine::SceneManager::AddToBuild("Home", [](engine::Scene&) {});
  engine::SceneManager::AddToBuild("Game", [feet, yaw, configure](engine::Scene& scene) {
    BuildGameScene(scene);
    engine::GameObject* player = scene.Find("Player");
    player->transform().SetPosition(feet);
    player->transform().SetEulerAngles({0, yaw, 0});
    if (configure) {
      for (GameManager* game : scene.FindObjectsByType<GameManager>()) configure(*game);
    }
  });
  const fs::path file = Folder() / "view.png";
  engine::desktop::DesktopOptions options;
  options.window.width = 480;
  options.window.height = 270;
  options.sound = false;
  options.screenshotPath = file.string();
  const int later = static_cast<int>(seconds / kFrame + 0.5f);
  options.screenshotFrame = 4 + later;
  std::string error;
  auto backend = engine::desktop::DesktopBackend::Open(options, &error);
  if (!backend) {
    ADD_FAILURE() << error;
    return {};
  }
  runtime.AddSystem(*backend);
  LoadGame();
  if (play) play();
  for (int i = 0; i < 8 + later && !backend->ScreenshotSaved(); ++i) Tick();
  EXPECT_TRUE(backend->ScreenshotSaved()) << backend->Error();
  runtime.RemoveSystem(*backend);
  engine::SceneManager::Reset();
  return LoadPicture(file);
}

}  // namespace scenes_testing

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/scene.h"

namespace engine {

// Builds a scene's objects with their editor values; the scene wakes once it returns.
using SceneBuilder = std::function<void(Scene& scene)>;

// The build list of scenes (index = position in the list) and the active scene. Loads take effect
// at the end of the frame: the old scene is torn down, the new one built and awoken. A load asked
// for while a load is being carried out waits for the next frame.
//
// A scene is torn down only by a load, by Reset, or when the main loop ends and calls Reset. A
// process that ends through exit() (Xlib calls it when the display goes away, possibly in the
// middle of a frame) leaves the active scene to the operating system: no OnDisable or OnDestroy
// runs then, so nothing is saved from the half of a frame that ran, and no behaviour code runs
// while the statics it relies on are destroyed.
class SceneManager {
 public:
  static void AddToBuild(std::string name, SceneBuilder builder);
  static void ClearBuild();
  static int SceneCountInBuildSettings();
  static int BuildIndexOf(std::string_view name);
  static const std::string& NameOfBuildIndex(int index);

  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static bool HasPendingLoad();

  // Before any load: an empty untitled scene (build index -1), already awake.
  static Scene& GetActiveScene();

  // Raised after a new scene has been built and awoken, and before an old one is torn down.
  static Event<Scene&>& SceneLoaded();
  static Event<Scene&>& SceneUnloading();

  // Carries out the pending load, if any (the runtime calls this at the end of the frame).
  static void ProcessPendingLoad();
  // Loads at once; for start-up and tests.
  static void LoadSceneNow(int buildIndex);

  // Tears the active scene down and forgets the build list (tests).
  static void Reset();
};

}  // namespace engine

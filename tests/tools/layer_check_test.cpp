/*
 * Runs CheckTree over three kinds of input: the real source tree, a copy of it with one bad
 * include added, and small planted trees that either break a rule or keep them all. CheckTree
 * reads files from disk, so a test first fills a ScratchTree and only then passes its Root() to
 * the check. The violations that come back are matched by file and by a part of their message,
 * which ties these tests to the checker's wording. Report turns the same list into text for a
 * failed assertion. The tests share no tree, only the counter that keeps their folder names apart.
 */
#include "tests/tools/layer_check.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using layer_check::CheckTree;
using layer_check::Violation;

// Puts each violation on its own line in the order CheckTree returned them, and gives an empty
// string for an empty list. The tests stream it into assertions, where GoogleTest evaluates it
// only if the assertion fails.
std::string Report(const std::vector<Violation>& violations) {
  std::string text;
  for (const Violation& violation : violations) text += layer_check::Describe(violation) + "\n";
  return text;
}

// A scratch tree under the temporary folder, removed with the test.
class ScratchTree {
 public:
  ScratchTree() {
    // Shared by every tree in the process, and atomic so that two trees built at the same time
    // can't draw the same number.
    static std::atomic<int> counter{0};
    // The process id separates test programs running side by side and the counter separates trees
    // within one program: process 4242 gets restroom-layers-4242-0, then restroom-layers-4242-1.
    _root = fs::temp_directory_path() /
            ("restroom-layers-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a run that was killed before its cleanup may have left a folder
    // of this name. Its files would otherwise be checked along with the planted ones.
    fs::remove_all(_root);
    fs::create_directories(_root);
  }
  ~ScratchTree() {
    // With an error code, remove_all reports a failed removal here instead of throwing. An
    // exception leaving a destructor would end the whole test program.
    std::error_code ignored;
    fs::remove_all(_root, ignored);
  }
  // Each object owns its folder. A copy would hold the same path, and whichever of the two was
  // destroyed first would delete the files under the other.
  ScratchTree(const ScratchTree&) = delete;
  ScratchTree& operator=(const ScratchTree&) = delete;

  const fs::path& Root() const { return _root; }
  // Takes a path relative to the root and creates the folders on the way. An existing file is
  // replaced, not extended.
  void Write(const std::string& file, const std::string& text) const {
    fs::create_directories((_root / file).parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, and a
    // CheckTree call that follows reads the full text.
    std::ofstream(_root / file) << text;
  }
  // Adds to the end of a file and, unlike Write, creates no folders, so the file's folder must
  // already be there.
  void Append(const std::string& file, const std::string& text) const {
    std::ofstream(_root / file, std::ios::app) << text;
  }

 private:
  fs::path _root;
};

TEST(LayerCheck, TheSourceTreeKeepsItsLayers) {
  // The tree is read when the test runs, not when it is built, so the folder named by
  // RESTROOM_SOURCE_ROOT must still exist then.
  const std::vector<Violation> violations = CheckTree(RESTROOM_SOURCE_ROOT);
  EXPECT_TRUE(violations.empty()) << Report(violations);
}

// The proof that the check bites: a copy of the real tree passes, then one planted include of
// the game from the engine core fails it, naming the file, the line and the rule.
TEST(LayerCheck, OnePlantedViolationInACopyOfTheTreeFailsIt) {
  ScratchTree copy;
  // These are the same roots that CheckTree reads. A root added there has to be added here too, or
  // the copy would no longer stand for the whole tree. A root that doesn't exist is skipped.
  for (const char* top : {"app", "scenes", "game", "controller", "engine", "tests", "bench"}) {
    const fs::path from = fs::path(RESTROOM_SOURCE_ROOT) / top;
    if (fs::exists(from)) fs::copy(from, copy.Root() / top, fs::copy_options::recursive);
  }
  // Stops the test if the copy came out empty or incomplete: a tree with nothing in it could pass
  // the next check without proving anything. The file is also the one that gets the planted line.
  ASSERT_TRUE(fs::exists(copy.Root() / "engine/core/object.h"));
  // The copy has to start with no violations, so that the one counted below can only come from the
  // appended line. The second CheckTree call runs only to describe a failure.
  ASSERT_TRUE(CheckTree(copy.Root()).empty()) << Report(CheckTree(copy.Root()));

  copy.Append("engine/core/object.h", "#include \"game/localization/localization.h\"\n");
  const std::vector<Violation> violations = CheckTree(copy.Root());
  // An assertion that ends the test, because the lines below index the first element. The exact
  // count also shows that one upward include is reported once, not again under a folder rule.
  ASSERT_EQ(violations.size(), 1u) << Report(violations);
  EXPECT_EQ(violations[0].file, "engine/core/object.h");
  // The planted line is the last of the header, so its number moves as the header grows. Above 1
  // is enough to rule out both 0, the value for folder rules, and a line number that is never
  // advanced.
  EXPECT_GT(violations[0].line, 1);
  EXPECT_NE(violations[0].message.find("game is above engine"), std::string::npos)
      << violations[0].message;
}

// One small tree and the result it should give.
struct PlantedCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold only
  // letters, digits and underscores.
  std::string name;
  // Pairs of path and text. An included file needn't be planted: ControllerIncludesGame writes
  // only mover.h, and the include line alone must be enough to report it.
  std::vector<std::pair<std::string, std::string>> files;
  // A part of the one expected message, or empty when the tree must pass.
  std::string expected;
  // For a rule about folders this is a folder, not a source file: "engine" for a cycle among the
  // engine's folders, "engine/audio" for a folder missing from the table. It isn't read when no
  // violation is expected.
  std::string expectedFile;
};

class PlantedTree : public ::testing::TestWithParam<PlantedCase> {};

// One matching violation is enough and further ones are accepted, since a tree can break several
// rules at once. In ControllerFoldersInACycle, controller/input includes controller/settings,
// which is a forbidden include as well as half of the cycle.
TEST_P(PlantedTree, ReportsExactlyTheBrokenRule) {
  const PlantedCase& c = GetParam();
  ScratchTree tree;
  for (const auto& [file, text] : c.files) tree.Write(file, text);
  const std::vector<Violation> violations = CheckTree(tree.Root());
  if (c.expected.empty()) {
    EXPECT_TRUE(violations.empty()) << Report(violations);
    return;
  }
  ASSERT_FALSE(violations.empty()) << "expected: " << c.expected;
  bool found = false;
  for (const Violation& violation : violations) {
    // Both parts must match in the same violation, so the right message against the wrong file
    // doesn't count.
    if (violation.message.find(c.expected) != std::string::npos &&
        violation.file == c.expectedFile) {
      found = true;
    }
  }
  EXPECT_TRUE(found) << "expected " << c.expectedFile << ": " << c.expected << "\ngot:\n"
                     << Report(violations);
}

// Gives a planted engine file one include of engine/core. In EngineFoldersInACycle that is what
// closes the loop: object.h includes tween.h, and tween.h with this text includes object.h again.
// It stands above the cases because they copy its value.
const std::string kEngineHeader = "#pragma once\n#include \"engine/core/object.h\"\n";

// Cycle messages are expected to start at the folder that sorts first, whatever the planting
// order: ControllerFoldersInACycle lists settings first but expects controller/input →
// controller/settings → controller/input. Some cases quote a whole row of a folder table, such as
// "comfort, context, control, utils;", and must change with that row. Others fix how includes are
// read: spaces after the #, a macro in place of a file name, and a quoted header reported in angle
// brackets. The last three expect no violation, and cover allowed folders, device and Bullet
// headers in their places, and includes inside comments.
INSTANTIATE_TEST_SUITE_P(
    Rules, PlantedTree,
    ::testing::Values(
        PlantedCase{"ControllerIncludesGame",
                    {{"controller/move/mover.h", "#include \"game/run_flow/run.h\"\n"}},
                    "game is above controller",
                    "controller/move/mover.h"},
        PlantedCase{"EngineIncludesController",
                    {{"engine/ui/button.cpp", "#include <vector>\n#include \"controller/x.h\"\n"}},
                    "controller is above engine",
                    "engine/ui/button.cpp"},
        PlantedCase{"GameIncludesScenes",
                    {{"game/shell/home.cpp", "#include \"scenes/home/home_scene.h\"\n"}},
                    "scenes is above game",
                    "game/shell/home.cpp"},
        PlantedCase{"ScenesIncludeApp",
                    {{"scenes/kit/room.cpp", "#  include \"app/cli/command_line.h\"\n"}},
                    "app is above scenes",
                    "scenes/kit/room.cpp"},
        PlantedCase{"SdlInTheUi",
                    {{"engine/ui/canvas.cpp", "#include <SDL2/SDL.h>\n"}},
                    "device header <SDL2/SDL.h> outside engine/desktop",
                    "engine/ui/canvas.cpp"},
        PlantedCase{"SdlInAGameTest",
                    {{"tests/game/run/run_test.cpp", "#include <SDL.h>\n"}},
                    "device header <SDL.h>",
                    "tests/game/run/run_test.cpp"},
        PlantedCase{"OpenGlInTheGame",
                    {{"game/shell/post.cpp", "#include <epoxy/gl.h>\n"}},
                    "device header <epoxy/gl.h>",
                    "game/shell/post.cpp"},
        PlantedCase{"OpenAlInMedia",
                    {{"engine/media/audio_source.cpp", "#include <AL/al.h>\n"}},
                    "device header <AL/al.h>",
                    "engine/media/audio_source.cpp"},
        PlantedCase{"FreeTypeByMacroInTheUi",
                    {{"engine/ui/text.cpp", "#include <ft2build.h>\n#include FT_FREETYPE_H\n"}},
                    "device header <FT_FREETYPE_H>",
                    "engine/ui/text.cpp"},
        PlantedCase{"StbInScenes",
                    {{"scenes/kit/poster.cpp", "#include \"stb_image_write.h\"\n"}},
                    "device header <stb_image_write.h>",
                    "scenes/kit/poster.cpp"},
        PlantedCase{
            "BulletInSystems",
            {{"engine/systems/engine_systems.cpp", "#include <btBulletDynamicsCommon.h>\n"}},
            "Bullet header <btBulletDynamicsCommon.h> outside engine/physics",
            "engine/systems/engine_systems.cpp"},
        PlantedCase{"BulletInTheController",
                    {{"controller/move/ground.cpp", "#include <bullet/LinearMath/btVector3.h>\n"}},
                    "Bullet header",
                    "controller/move/ground.cpp"},
        PlantedCase{"PhysicsIncludesMedia",
                    {{"engine/physics/collider.h", "#include \"engine/media/renderer.h\"\n"},
                     {"engine/media/renderer.h", kEngineHeader}},
                    "engine/physics may not include engine/media",
                    "engine/physics/collider.h"},
        PlantedCase{"EngineFoldersInACycle",
                    {{"engine/core/object.h", "#include \"engine/tween/tween.h\"\n"},
                     {"engine/tween/tween.h", kEngineHeader}},
                    "cycle: engine/core → engine/tween → engine/core",
                    "engine"},
        PlantedCase{"UnlistedEngineFolder",
                    {{"engine/audio/mixer.h", kEngineHeader}},
                    "engine/audio is not in the engine's folder table",
                    "engine/audio"},
        PlantedCase{"UnlistedFoldersInACycle",
                    {{"engine/aa/a.h", "#include \"engine/bb/b.h\"\n"},
                     {"engine/bb/b.h", "#include \"engine/aa/a.h\"\n"}},
                    "cycle: engine/aa → engine/bb → engine/aa",
                    "engine"},
        PlantedCase{"ControllerInputIncludesTheSettingsPanel",
                    {{"controller/input/player_input/pad.cpp",
                      "#include \"controller/settings/comfort_setup.h\"\n"}},
                    "controller/input may not include controller/settings (it may include "
                    "comfort, context, control, utils;",
                    "controller/input/player_input/pad.cpp"},
        PlantedCase{"ControllerContextIncludesTheComfortValues",
                    {{"controller/context/controller_context.cpp",
                      "#include \"controller/comfort/comfort_options.h\"\n"}},
                    "controller/context may not include controller/comfort",
                    "controller/context/controller_context.cpp"},
        PlantedCase{"ControllerMoveIncludesTheTop",
                    {{"controller/move/core/player.h", "#include \"controller/player_data.h\"\n"}},
                    "controller/move may not include controller/(top)",
                    "controller/move/core/player.h"},
        PlantedCase{"ControllerFoldersInACycle",
                    {{"controller/settings/panel.h", "#include \"controller/input/keys.h\"\n"},
                     {"controller/input/keys.h", "#include \"controller/settings/panel.h\"\n"}},
                    "cycle: controller/input → controller/settings → controller/input",
                    "controller"},
        PlantedCase{"ControllerTopAndMoveInACycle",
                    {{"controller/bootstrap.cpp", "#include \"controller/move/core/player.h\"\n"},
                     {"controller/move/core/player.h", "#include \"controller/tuning.h\"\n"}},
                    "cycle: controller/(top) → controller/move → controller/(top)",
                    "controller"},
        PlantedCase{"UnlistedControllerFolder",
                    {{"controller/haptics/rumble.h", "#include \"controller/utils/rotate.h\"\n"}},
                    "controller/haptics is not in the controller's folder table",
                    "controller/haptics"},
        PlantedCase{
            "GameLocalizationIncludesTheRunFlow",
            {{"game/localization/localization.cpp", "#include \"game/run_flow/game_manager.h\"\n"}},
            "game/localization may not include game/run_flow (it may include context;",
            "game/localization/localization.cpp"},
        PlantedCase{
            "GameContextIncludesTheLocalization",
            {{"game/context/game_context.cpp", "#include \"game/localization/localization.h\"\n"}},
            "game/context may not include game/localization (it may include no other "
            "game folder;",
            "game/context/game_context.cpp"},
        PlantedCase{"GameFoldersInACycle",
                    {{"game/run_flow/game_manager.h", "#include \"game/shell/home.h\"\n"},
                     {"game/shell/home.h", "#include \"game/run_flow/anomaly_log.h\"\n"}},
                    "cycle: game/run_flow → game/shell → game/run_flow",
                    "game"},
        PlantedCase{"UnlistedGameFolder",
                    {{"game/results/results_card.h", "#pragma once\n"}},
                    "game/results is not in the game's folder table",
                    "game/results"},
        PlantedCase{
            "FoldersFollowTheirTables",
            {{"controller/orvik_bootstrap.cpp",
              "#include \"controller/move/core/player.h\"\n"
              "#include \"controller/settings/settings.h\"\n"},
             {"controller/move/core/player.h",
              "#include \"controller/move/player_data.h\"\n"
              "#include \"controller/input/player_input/proxy.h\"\n"
              "#include \"controller/camera/module.h\"\n"},
             {"controller/input/player_input/old.cpp",
              "#include \"controller/comfort/comfort_options.h\"\n"
              "#include \"controller/control/joystick.h\"\n"},
             {"controller/settings/settings.h", "#include \"controller/input/input_type.h\"\n"},
             {"game/run_flow/game_manager.h",
              "#include \"game/anomalies_manager/anomalies_manager.h\"\n"
              "#include \"game/captions/caption_line.h\"\n"},
             {"game/shell/home.cpp", "#include \"game/run_flow/anomaly_log.h\"\n"},
             {"tests/controller/move/player_test.cpp",
              "#include \"controller/settings/settings.h\"\n"}},
            "",
            ""},
        PlantedCase{
            "DevicesAndBulletInTheirFolders",
            {{"engine/desktop/window.cpp",
              "#include <SDL.h>\n#include <epoxy/gl.h>\n#include <AL/al.h>\n"
              "#include <ft2build.h>\n#include FT_FREETYPE_H\n#include <stb_image_write.h>\n"
              "#include \"engine/media/renderer.h\"\n"},
             {"engine/media/renderer.h", kEngineHeader},
             {"engine/physics/world.cpp", "#include <btBulletDynamicsCommon.h>\n"},
             {"tests/engine/desktop/render_test.cpp", "#include <stb_image.h>\n"},
             {"bench/physics/physics_bench.cpp", "#include <LinearMath/btVector3.h>\n"}},
            "",
            ""},
        PlantedCase{"DownwardIncludesAndTestsOfAnyLayer",
                    {{"app/game/main.cpp", "#include \"scenes/home/home.h\"\n"},
                     {"scenes/home/home.cpp", "#include \"game/shell/home.h\"\n"},
                     {"game/shell/home.cpp", "#include \"controller/move/mover.h\"\n"},
                     {"controller/move/mover.cpp", "#include \"engine/physics/world.h\"\n"},
                     {"tests/engine/core/app_test.cpp", "#include \"app/cli/command_line.h\"\n"},
                     {"controller/notes.h",
                      "// #include \"game/run_flow/run.h\" would go up\n/* #include <SDL.h> */\n"}},
                    "",
                    ""}),
    [](const ::testing::TestParamInfo<PlantedCase>& info) { return info.param.name; });

}  // namespace

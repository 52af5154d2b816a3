#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layer_check {

// One broken rule: the file (relative to the checked root, with '/' separators), its line (0 for
// a rule about folders, such as a cycle) and what is wrong.
struct Violation {
  std::string file;
  int line = 0;
  std::string message;
};

// Reads every source file under the tree's roots (app, scenes, game, controller, engine, tests,
// bench) and returns what breaks the layering rules, in path order:
// - includes point down only: app → scenes → game → controller → engine (tests and bench may
//   include any layer);
// - SDL, OpenGL (epoxy), OpenAL, FreeType, stb and libebur128 headers only in engine/desktop and
//   its tests and benchmarks; Bullet only in engine/physics and its tests and benchmarks;
// - a folder of the engine, the controller or the game includes only the folders of its layer
//   that its row of that layer's table in layer_check.cpp allows (the files at the top of a
//   layer count as one folder, "(top)"), and no folders of a layer include each other in a cycle.
std::vector<Violation> CheckTree(const std::filesystem::path& root);

// "file:line: message", for a failure report.
std::string Describe(const Violation& violation);

}  // namespace layer_check

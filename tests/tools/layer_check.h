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
// its tests
//   and benchmarks; Bullet only in engine/physics and its tests and benchmarks;
// - an engine folder includes only the engine folders its row of the table in layer_check.cpp
//   allows, and no engine folders include each other in a cycle.
std::vector<Violation> CheckTree(const std::filesystem::path& root);

// "file:line: message", for a failure report.
std::string Describe(const Violation& violation);

}  // namespace layer_check

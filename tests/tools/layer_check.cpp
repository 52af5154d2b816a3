#include "tests/tools/layer_check.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace layer_check {
namespace {

namespace fs = std::filesystem;

// Bottom first: a file may include its own layer and the ones before it.
const std::vector<std::string> kLayers = {"engine", "controller", "game", "scenes", "app"};
const std::vector<std::string> kRoots = {"app",    "scenes", "game", "controller",
                                         "engine", "tests",  "bench"};

// The engine's folder graph: each folder and the other engine folders it may include. It is the
// graph the engine had when the check was written, plus math and geometry wherever they fit, and
// it has no cycle. A new folder, or a new edge, is a design decision: add it here, keeping the
// graph acyclic (the check reports any cycle among the folders it finds).
//
//   math                                    (vectors, quaternions, colours, matrices)
//   core        → math
//   resources, storage, tween, input, geometry → core, math
//   ui          → core, math, input
//   media       → core, math, geometry
//   physics     → core, math, geometry      (not media: meshes live in geometry)
//   systems     → core, math, geometry, input, ui, media, physics, tween
//   desktop     → core, math, geometry, input, ui, media
const std::map<std::string, std::set<std::string>> kEngineGraph = {
    {"math", {}},
    {"core", {"math"}},
    {"resources", {"core", "math"}},
    {"storage", {"core", "math"}},
    {"tween", {"core", "math"}},
    {"input", {"core", "math"}},
    {"geometry", {"core", "math"}},
    {"ui", {"core", "math", "input"}},
    {"media", {"core", "math", "geometry"}},
    {"physics", {"core", "math", "geometry"}},
    {"systems", {"core", "math", "geometry", "input", "ui", "media", "physics", "tween"}},
    {"desktop", {"core", "math", "geometry", "input", "ui", "media"}},
};

// The controller's folder graph, by the folder right under controller/ ("" is the top: the
// bootstrap, the camera animation, the push): each folder and the other controller folders it may
// include. Acyclic, like the engine's; a new folder or edge is added here the same way.
//
//   context                                 (the controller's process-wide state)
//   utils, control                          (observable values and savers, the on-screen
//                                            controls)
//   comfort     → context                    (the comfort values)
//   camera      → comfort
//   input       → comfort, context, control, utils
//   move        → camera, input, utils       (the player, its states and tuning, movement)
//   example     → move
//   settings    → comfort, context, input, utils (the settings panel and its pages)
//   (top)       → input, move, settings, utils, camera, comfort
const std::map<std::string, std::set<std::string>> kControllerGraph = {
    {"context", {}},
    {"utils", {}},
    {"comfort", {"context"}},
    {"control", {}},
    {"camera", {"comfort"}},
    {"input", {"comfort", "context", "control", "utils"}},
    {"move", {"camera", "input", "utils"}},
    {"example", {"move"}},
    {"settings", {"comfort", "context", "input", "utils"}},
    {"", {"camera", "comfort", "input", "move", "settings", "utils"}},
};

// The game's folder graph, by the folder right under game/, in the same way.
//
//   context                           (the game's process-wide state)
//   localization      → context
//   tools, run_events                 (run_events: the typed events of a run)
//   anomalies         → run_events
//   flamethrower      → anomalies   (a prop that answers the player, as the others do)
//   captions          → localization, run_events
//   anomalies_manager → anomalies, flamethrower, localization, run_events
//   run_flow          → anomalies, anomalies_manager, captions, context, flamethrower,
//                       localization, run_events
//   shell             → localization, run_events, run_flow
const std::map<std::string, std::set<std::string>> kGameGraph = {
    {"context", {}},
    {"localization", {"context"}},
    {"flamethrower", {"anomalies"}},
    {"tools", {}},
    {"run_events", {}},
    {"anomalies", {"run_events"}},
    {"captions", {"localization", "run_events"}},
    {"anomalies_manager", {"anomalies", "flamethrower", "localization", "run_events"}},
    {"run_flow",
     {"anomalies", "anomalies_manager", "captions", "context", "flamethrower", "localization",
      "run_events"}},
    {"shell", {"localization", "run_events", "run_flow"}},
};

// The layers whose folders follow a table.
struct FolderTable {
  std::string layer;
  const std::map<std::string, std::set<std::string>>* graph;
};
const std::vector<FolderTable> kFolderTables = {
    {"engine", &kEngineGraph}, {"controller", &kControllerGraph}, {"game", &kGameGraph}};

// Where device headers and Bullet may appear: the folder and its tests and benchmarks.
const std::vector<std::string> kDeviceFolders = {"engine/desktop/", "tests/engine/desktop/",
                                                 "bench/desktop/"};
const std::vector<std::string> kBulletFolders = {"engine/physics/", "tests/engine/physics/",
                                                 "bench/physics/"};

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool InAny(const std::string& file, const std::vector<std::string>& folders) {
  return std::any_of(folders.begin(), folders.end(),
                     [&](const std::string& folder) { return StartsWith(file, folder); });
}

std::string FirstPart(const std::string& path) {
  return path.substr(0, path.find('/'));
}

std::string FileName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int LayerRank(const std::string& name) {
  const auto it = std::find(kLayers.begin(), kLayers.end(), name);
  return it == kLayers.end() ? -1 : static_cast<int>(it - kLayers.begin());
}

// The folder of `layer` a path lies in ("ui" for "engine/ui/button.h", "" for a file at the
// layer's top such as "controller/orvik_bootstrap.h"), or nothing outside the layer.
std::optional<std::string> LayerFolder(const std::string& layer, const std::string& path) {
  if (!StartsWith(path, layer + "/")) return std::nullopt;
  const std::string rest = path.substr(layer.size() + 1);
  const auto slash = rest.find('/');
  return slash == std::string::npos ? "" : rest.substr(0, slash);
}

// "engine/ui", or "controller/(top)" for the files at the layer's top.
std::string FolderName(const std::string& layer, const std::string& folder) {
  return layer + "/" + (folder.empty() ? "(top)" : folder);
}

bool IsDeviceHeader(const std::string& header) {
  static const std::set<std::string> folders = {
      "SDL2", "GL", "GLES2", "GLES3", "EGL", "KHR", "epoxy", "AL", "freetype", "freetype2", "stb"};
  const std::string name = FileName(header);
  return (header.find('/') != std::string::npos && folders.count(FirstPart(header)) > 0) ||
         StartsWith(name, "SDL") || name == "ft2build.h" || StartsWith(name, "stb_") ||
         StartsWith(name, "FT_") ||  // FreeType's macro includes, #include FT_FREETYPE_H
         name == "ebur128.h";
}

// Bullet's folders, or a header of its own naming: "bt" and a capital, such as btVector3.h.
bool IsBulletHeader(const std::string& header) {
  static const std::set<std::string> folders = {"bullet", "BulletCollision", "BulletDynamics",
                                                "BulletSoftBody", "LinearMath"};
  const std::string name = FileName(header);
  return (header.find('/') != std::string::npos && folders.count(FirstPart(header)) > 0) ||
         (name.size() > 4 && StartsWith(name, "bt") &&
          std::isupper(static_cast<unsigned char>(name[2])) && name.ends_with(".h"));
}

bool IsSource(const fs::path& path) {
  static const std::set<std::string> extensions = {".h", ".hpp", ".cpp", ".cc", ".inl"};
  return extensions.count(path.extension().string()) > 0;
}

struct Include {
  int line;
  std::string header;
  bool quoted;
};

// The include lines of a file: `#include <a>`, `#include "a"` or `#include MACRO`, with any
// blanks around the '#'. Lines that only mention an include (comments, strings) do not count.
std::vector<Include> ReadIncludes(const fs::path& file) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  std::vector<Include> found;
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at])) ++at;
    if (at == text.size() || text[at] != '#') continue;
    ++at;
    while (at < text.size() && isBlank(text[at])) ++at;
    if (text.compare(at, 7, "include") != 0) continue;
    at += 7;
    while (at < text.size() && isBlank(text[at])) ++at;
    if (at == text.size()) continue;
    const char open = text[at];
    if (open == '<' || open == '"') {
      const auto close = text.find(open == '<' ? '>' : '"', at + 1);
      if (close == std::string::npos || close == at + 1) continue;
      found.push_back({line, text.substr(at + 1, close - at - 1), open == '"'});
    } else if (std::isalpha(static_cast<unsigned char>(open)) || open == '_') {
      std::size_t end = at;
      while (end < text.size() &&
             (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) {
        ++end;
      }
      found.push_back({line, text.substr(at, end - at), false});
    }
  }
  return found;
}

std::string Joined(const std::string& layer, const std::set<std::string>& names) {
  if (names.empty()) return "no other " + layer + " folder";
  std::string text;
  for (const std::string& name : names) {
    text += (text.empty() ? "" : ", ") + (name.empty() ? "the top of " + layer + "/" : name);
  }
  return text;
}

// Every cycle among the folders of `layer`, one per strongly connected group (Tarjan), as
// "layer/a → layer/b → layer/a".
std::vector<std::string> Cycles(const std::string& layer,
                                const std::map<std::string, std::set<std::string>>& graph) {
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::vector<std::string> cycles;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& node) {
    index[node] = low[node] = next++;
    stack.push_back(node);
    onStack.insert(node);
    const auto edges = graph.find(node);
    if (edges != graph.end()) {
      for (const std::string& to : edges->second) {
        if (!index.count(to)) {
          visit(to);
          low[node] = std::min(low[node], low[to]);
        } else if (onStack.count(to)) {
          low[node] = std::min(low[node], index[to]);
        }
      }
    }
    if (low[node] != index[node]) return;
    std::set<std::string> group;
    std::string member;
    do {
      member = stack.back();
      stack.pop_back();
      onStack.erase(member);
      group.insert(member);
    } while (member != node);
    if (group.size() < 2) return;
    // Walk the cycle from its first folder through members of the group back to the start.
    const std::string start = *group.begin();
    std::vector<std::string> path = {start};
    std::set<std::string> used = {start};
    std::function<bool(const std::string&)> walk = [&](const std::string& at) {
      for (const std::string& to : graph.at(at)) {
        if (!group.count(to)) continue;
        if (to == start && path.size() > 1) return true;
        if (used.count(to)) continue;
        used.insert(to);
        path.push_back(to);
        if (walk(to)) return true;
        path.pop_back();
      }
      return false;
    };
    walk(start);
    std::string text;
    for (const std::string& folder : path) text += FolderName(layer, folder) + " → ";
    cycles.push_back(text + FolderName(layer, start));
  };
  for (const auto& [node, edges] : graph) {
    if (!index.count(node)) visit(node);
  }
  return cycles;
}

}  // namespace

std::vector<Violation> CheckTree(const fs::path& root) {
  std::vector<std::string> files;
  for (const std::string& top : kRoots) {
    if (!fs::is_directory(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (entry.is_regular_file() && IsSource(entry.path())) {
        files.push_back(fs::relative(entry.path(), root).generic_string());
      }
    }
  }
  std::sort(files.begin(), files.end());

  std::vector<Violation> violations;
  // Per table: the folders found with the folders they include, and those not in the table.
  std::vector<std::map<std::string, std::set<std::string>>> edges(kFolderTables.size());
  std::vector<std::set<std::string>> unknownFolders(kFolderTables.size());
  for (const std::string& file : files) {
    const std::string top = FirstPart(file);
    const int fileRank = LayerRank(top);
    for (std::size_t t = 0; t < kFolderTables.size(); ++t) {
      if (const auto folder = LayerFolder(kFolderTables[t].layer, file)) edges[t][*folder];
    }
    for (const Include& include : ReadIncludes(root / file)) {
      const std::string& header = include.header;
      if (IsDeviceHeader(header) && !InAny(file, kDeviceFolders)) {
        violations.push_back({file, include.line,
                              "device header <" + header +
                                  "> outside engine/desktop: only the desktop backend talks to "
                                  "SDL, OpenGL, OpenAL, FreeType, stb and libebur128"});
      }
      if (IsBulletHeader(header) && !InAny(file, kBulletFolders)) {
        violations.push_back(
            {file, include.line,
             "Bullet header <" + header +
                 "> outside engine/physics: only the physics adaptor uses Bullet"});
      }
      if (!include.quoted) continue;
      const int headerRank = LayerRank(FirstPart(header));
      if (fileRank >= 0 && headerRank > fileRank) {
        violations.push_back({file, include.line,
                              "includes \"" + header + "\": " + FirstPart(header) + " is above " +
                                  top +
                                  " (includes point down: app → scenes → game → controller → "
                                  "engine)"});
      }
      for (std::size_t t = 0; t < kFolderTables.size(); ++t) {
        const FolderTable& table = kFolderTables[t];
        const auto fromFolder = LayerFolder(table.layer, file);
        const auto toFolder = LayerFolder(table.layer, header);
        if (!fromFolder || !toFolder || *toFolder == *fromFolder) continue;
        edges[t][*fromFolder].insert(*toFolder);
        const auto allowed = table.graph->find(*fromFolder);
        if (allowed == table.graph->end()) {
          unknownFolders[t].insert(*fromFolder);
        } else if (!allowed->second.count(*toFolder)) {
          violations.push_back({file, include.line,
                                FolderName(table.layer, *fromFolder) + " may not include " +
                                    FolderName(table.layer, *toFolder) + " (it may include " +
                                    Joined(table.layer, allowed->second) +
                                    "; see the folder table in tests/tools/layer_check.cpp)"});
        }
      }
    }
  }
  for (std::size_t t = 0; t < kFolderTables.size(); ++t) {
    const FolderTable& table = kFolderTables[t];
    for (const auto& [folder, to] : edges[t]) {
      if (!table.graph->count(folder)) unknownFolders[t].insert(folder);
    }
    for (const std::string& folder : unknownFolders[t]) {
      violations.push_back({FolderName(table.layer, folder), 0,
                            FolderName(table.layer, folder) + " is not in the " + table.layer +
                                "'s folder table: add it to tests/tools/layer_check.cpp with the "
                                "folders it may include"});
    }
    for (const std::string& cycle : Cycles(table.layer, edges[t])) {
      violations.push_back(
          {table.layer, 0, table.layer + " folders include each other in a cycle: " + cycle});
    }
  }
  return violations;
}

std::string Describe(const Violation& violation) {
  std::ostringstream text;
  text << violation.file;
  if (violation.line > 0) text << ":" << violation.line;
  text << ": " << violation.message;
  return text.str();
}

}  // namespace layer_check

#pragma once

namespace scenes {

inline constexpr const char* kHomeScene = "Home";
inline constexpr const char* kGameScene = "Game";

// Adds the two scenes to the engine's build list, the title scene first (index 0), the game
// scene second (index 1).
void RegisterBuildList();

}  // namespace scenes

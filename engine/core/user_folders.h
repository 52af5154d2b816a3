#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The game's own folder under one of the XDG base directories: `xdgValue`/restroom-loop when the
// variable holds an absolute path, else `home`/`homeFallback`/restroom-loop (".local/share" for
// data, ".local/state" for state), else empty. The XDG rules call a relative value invalid, to be
// ignored; a relative HOME is no better (the files would land wherever the game started). Each
// ignored value costs one warning: "<who>: <NAME> is not an absolute path ("..."); ignored."
std::filesystem::path GameFolder(std::string_view who, std::string_view xdgName,
                                 std::string_view xdgValue, std::string_view home,
                                 const std::filesystem::path& homeFallback);

// The value of an environment variable; empty when it is not set.
std::string_view EnvironmentValue(const char* name);

}  // namespace engine

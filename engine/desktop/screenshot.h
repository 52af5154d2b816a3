#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::desktop {

// Writes RGBA bytes (top row first) as a PNG with the alpha dropped, so a screenshot looks the
// same in every viewer. False, with the reason in `error`, when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string* error);

// The window's back buffer as RGBA bytes, top row first (the context current on this thread;
// after drawing, before presenting).
std::vector<std::uint8_t> ReadBackBuffer(int width, int height);

// Reads a PNG as RGB bytes, top row first (screenshots back, for the tests that compare them).
// False, with the reason in `error`, when the file cannot be read.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgb,
             std::string* error);

}  // namespace engine::desktop

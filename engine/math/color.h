#pragma once

#include <cstdint>
#include <iomanip>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/math/mathf.h"

namespace engine {

// 8-bit per channel colour, as stored in textures and hex strings.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
};

constexpr bool operator==(Color32 p, Color32 q) {
  return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}
constexpr bool operator!=(Color32 p, Color32 q) {
  return !(p == q);
}

// Linear RGBA with nominal range [0, 1]; arithmetic may leave that range (HDR, blending), and
// values are only clamped when quantised to bytes.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color Grey() { return Gray(); }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  static constexpr Color LerpUnclamped(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
            p.a + (q.a - p.a) * t};
  }
  static constexpr Color Lerp(Color p, Color q, float t) {
    return LerpUnclamped(p, q, Mathf::Clamp01(t));
  }

  // Channels are clamped to [0, 1] and rounded to the nearest byte.
  Color32 ToColor32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }
  static constexpr Color FromColor32(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
  }

  // Accepts "RRGGBB" or "RRGGBBAA", case-insensitive, with an optional leading '#'. Anything else
  // (short forms, signs, whitespace, "0x") is rejected.
  static std::optional<Color> FromHex(std::string_view hex);
  // Uppercase "RRGGBB" when the quantised alpha is opaque, otherwise "RRGGBBAA", so FromHex
  // round-trips at byte precision.
  std::string ToHex() const;

 private:
  static std::uint8_t ToByte(float v) {
    // The negated comparison also maps NaN to 0 instead of an undefined float-to-int cast.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<std::uint8_t>(Mathf::RoundToInt(v * 255.0f));
  }
};

constexpr Color operator+(Color p, Color q) {
  return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
}
constexpr Color operator-(Color p, Color q) {
  return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a};
}
// Component-wise, i.e. tinting.
constexpr Color operator*(Color p, Color q) {
  return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
}
constexpr Color operator*(Color c, float s) {
  return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, Color c) {
  return c * s;
}
constexpr Color operator/(Color c, float s) {
  return {c.r / s, c.g / s, c.b / s, c.a / s};
}
// Exact comparison.
constexpr bool operator==(Color p, Color q) {
  return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}
constexpr bool operator!=(Color p, Color q) {
  return !(p == q);
}

namespace detail {
constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace detail

inline std::optional<Color> Color::FromHex(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = detail::HexDigit(hex[i]);
    const int lo = detail::HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return FromColor32({bytes[0], bytes[1], bytes[2], bytes[3]});
}

inline std::string Color::ToHex() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const Color32 c = ToColor32();
  const std::uint8_t channels[4] = {c.r, c.g, c.b, c.a};
  const int count = c.a == 255 ? 3 : 4;
  std::string out;
  out.reserve(8);
  for (int i = 0; i < count; ++i) {
    out.push_back(kDigits[channels[i] >> 4]);
    out.push_back(kDigits[channels[i] & 0xF]);
  }
  return out;
}

inline std::ostream& operator<<(std::ostream& os, Color c) {
  // Formatted separately so the caller's stream flags stay untouched.
  std::ostringstream s;
  s << std::fixed << std::setprecision(3) << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", "
    << c.a << ')';
  return os << s.str();
}

inline std::ostream& operator<<(std::ostream& os, Color32 c) {
  return os << "RGBA32(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a}
            << ')';
}

}  // namespace engine

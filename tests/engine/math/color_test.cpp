/*
 * Checks the colour types: named values, arithmetic, blending, conversion between float Color and
 * byte Color32, hex text and stream output. Parsed hex is compared as bytes, or as text after a
 * round trip, so float rounding below one byte step does not matter there.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

TEST(ColorTest, NamedColours) {
  EXPECT_EQ(Color::White(), (Color{1, 1, 1, 1}));
  EXPECT_EQ(Color::Black(), (Color{0, 0, 0, 1}));
  EXPECT_EQ(Color::Red(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(Color::Green(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(Color::Blue(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(Color::Yellow(), (Color{1, 1, 0, 1}));
  EXPECT_EQ(Color::Cyan(), (Color{0, 1, 1, 1}));
  EXPECT_EQ(Color::Magenta(), (Color{1, 0, 1, 1}));
  EXPECT_EQ(Color::Gray(), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(Color::Grey(), Color::Gray());
  EXPECT_EQ(Color::Clear(), (Color{0, 0, 0, 0}));
  // A default colour is opaque black and not clear: its alpha is 1.
  EXPECT_EQ(Color{}, Color::Black());
}

// Results are not clamped: the sum has an alpha of 1.5 and doubling takes blue to 1.2. Values
// outside 0 to 1 are cut off on conversion to Color32.
TEST(ColorTest, Arithmetic) {
  const Color a{0.2f, 0.4f, 0.6f, 1.0f};
  const Color b{0.5f, 0.5f, 0.5f, 0.5f};
  EXPECT_EQ(a + b, (Color{0.2f + 0.5f, 0.4f + 0.5f, 0.6f + 0.5f, 1.5f}));
  EXPECT_EQ(a - b, (Color{0.2f - 0.5f, 0.4f - 0.5f, 0.6f - 0.5f, 0.5f}));
  EXPECT_EQ(a * b, (Color{0.1f, 0.2f, 0.3f, 0.5f}));
  EXPECT_EQ(a * 2.0f, (Color{0.4f, 0.8f, 1.2f, 2.0f}));
  EXPECT_EQ(2.0f * a, a * 2.0f);
  EXPECT_EQ(a / 2.0f, (Color{0.1f, 0.2f, 0.3f, 0.5f}));
  EXPECT_NE(a, b);
  EXPECT_EQ(a.WithAlpha(0.25f), (Color{0.2f, 0.4f, 0.6f, 0.25f}));
}

// Lerp holds t between 0 and 1, so 4 gives the end colour and -4 the start. LerpUnclamped lets t =
// 2 run past the end: 0 + 2 * 0.5 = 1. Alpha is blended along with the rest.
TEST(ColorTest, LerpClampsT) {
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color::Gray());
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 4.0f), Color::White());
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), -4.0f), Color::Black());
  EXPECT_EQ(Color::Lerp(Color::Clear(), Color::Red(), 0.5f), (Color{0.5f, 0, 0, 0.5f}));
  EXPECT_EQ(Color::LerpUnclamped(Color::Black(), Color::Gray(), 2.0f), Color::White());
}

struct HexCase {
  std::string_view input;
  // Holds nullopt when the input must be refused.
  std::optional<Color32> expected;
};

TEST(ColorTest, FromHexParsesValidAndRejectsMalformed) {
  // Accepted is one optional '#' and then exactly six or eight hex digits in either case; six
  // digits mean alpha 255. Signs, spaces and 0x have rows because common number parsers such as
  // strtol let them through. The NUL row is split into two literals so that the octal escape does
  // not take in the zeros after it, and the sv suffix keeps the full length of 6.
  const std::vector<HexCase> cases = {
      {"#FF0000", Color32{255, 0, 0, 255}},
      {"00FF00", Color32{0, 255, 0, 255}},
      {"#0000ff80", Color32{0, 0, 255, 128}},
      {"#12aBcD", Color32{0x12, 0xAB, 0xCD, 255}},
      {"deadBEEF", Color32{0xDE, 0xAD, 0xBE, 0xEF}},
      {"#00000000", Color32{0, 0, 0, 0}},
      {"", std::nullopt},
      {"#", std::nullopt},
      {"#FFF", std::nullopt},  // short forms are not accepted
      {"#FFFF", std::nullopt},
      {"#FF000", std::nullopt},
      {"#FF00000", std::nullopt},
      {"#FF0000FF0", std::nullopt},
      {"##FF0000", std::nullopt},
      {"#GG0000", std::nullopt},
      {"#FF 000", std::nullopt},
      {" FF0000", std::nullopt},
      {"FF0000 ", std::nullopt},
      {"0xFF0000", std::nullopt},
      {"+F+F+F", std::nullopt},
      {"-1-1-1", std::nullopt},
      {"FF\0"
       "000"sv,
       std::nullopt},  // embedded NUL inside the view
      {"FF0000#", std::nullopt},
  };
  for (const HexCase& c : cases) {
    const std::optional<Color> parsed = Color::FromHex(c.input);
    // Stops the test on a mismatch, so the expected value is never read below when there is none.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << "input '" << c.input << "'";
    if (parsed) {
      EXPECT_EQ(parsed->ToColor32(), *c.expected) << "input '" << c.input << "'";
    }
  }
}

TEST(ColorTest, FromHexDoesNotReadPastTheView) {
  // The view covers only "#FF00" of a longer buffer; the bytes after it must not be used.
  const std::string buffer = "#FF0000";
  EXPECT_FALSE(Color::FromHex(std::string_view(buffer).substr(0, 5)).has_value());
  const std::optional<Color> whole = Color::FromHex(std::string_view(buffer.data(), 7));
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(*whole, Color::Red());
}

// Alpha is left out when its byte is 255: 0.999 * 255 is about 254.7 and rounds up to it. In the
// clamping row 2.0 becomes FF, -1.0 becomes 00, and 0.5 * 255 = 127.5 rounds up to 128, which is
// 80 in hex.
TEST(ColorTest, ToHexOmitsOpaqueAlphaAndClamps) {
  struct Case {
    Color color;
    std::string hex;
  };
  const std::vector<Case> cases = {
      {Color::Red(), "FF0000"},
      {Color::White(), "FFFFFF"},
      {Color::Clear(), "00000000"},
      {{0, 0, 1, 0.5f}, "0000FF80"},
      {{2.0f, -1.0f, 0.5f, 1.0f}, "FF0080"},
      {{0.0706f, 0.6706f, 0.8039f, 1.0f}, "12ABCD"},
      {{0, 0, 0, 0.999f}, "000000"},  // rounds to opaque
  };
  for (const Case& c : cases) EXPECT_EQ(c.color.ToHex(), c.hex);
}

TEST(ColorTest, HexRoundTripsAtBytePrecision) {
  // Eight digits ending in FF would not come back the same, as ToHex drops an opaque alpha.
  for (const std::string_view hex : {"12ABCD"sv, "00000000"sv, "FFFFFF"sv, "7F808180"sv}) {
    const std::optional<Color> c = Color::FromHex(hex);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->ToHex(), hex);
  }
}

TEST(ColorTest, Color32ConversionsRoundTripEveryByte) {
  for (int v = 0; v < 256; ++v) {
    const auto b = static_cast<std::uint8_t>(v);
    // Red and blue rise while green falls, so a mix-up between green and either of them shows.
    const Color32 c32{b, static_cast<std::uint8_t>(255 - v), b, static_cast<std::uint8_t>(v / 2)};
    ASSERT_EQ(Color::FromColor32(c32).ToColor32(), c32) << v;
  }
  // 51 / 255 is 0.2.
  EXPECT_EQ(Color::FromColor32({255, 0, 51, 255}), (Color{1, 0, 0.2f, 1}));
  EXPECT_EQ((Color{0.5f, 1.5f, -0.5f, 0.0f}.ToColor32()), (Color32{128, 255, 0, 0}));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN fails every comparison and can slip through a simple clamp, and casting it to a byte is
  // undefined. It has to come out as 0.
  EXPECT_EQ((Color{nan, 0, 0, 1}.ToColor32()), (Color32{0, 0, 0, 255}));
}

// Floats print with three decimals. The bytes must print as numbers, while a uint8_t sent straight
// to a stream would come out as a character.
TEST(ColorTest, StreamFormat) {
  std::ostringstream s;
  s << Color::Gray() << ' ' << Color32{1, 2, 3, 4};
  EXPECT_EQ(s.str(), "RGBA(0.500, 0.500, 0.500, 1.000) RGBA32(1, 2, 3, 4)");
}

}  // namespace
}  // namespace engine

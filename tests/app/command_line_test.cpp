#include "app/cli/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ReadsEveryOption) {
  const auto r = app::ParseCommandLine(
      {"--headless", "--frames", "10", "--seed=42", "--prefs", "/tmp/p.json"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 10);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_EQ(r.options.prefs, "/tmp/p.json");
  EXPECT_FALSE(r.options.help);
}

TEST(CommandLine, ReadsTheDesktopOptions) {
  const auto r = app::ParseCommandLine({"--sample", "--quality", "ultra", "--screenshot=/tmp/a.png",
                                        "--font-dir", "/opt/fonts", "--mute", "--frames", "3"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.sample);
  EXPECT_TRUE(r.options.mute);
  EXPECT_EQ(r.options.quality, 3);
  EXPECT_EQ(r.options.screenshot, "/tmp/a.png");
  EXPECT_EQ(r.options.fontDir, "/opt/fonts");
  EXPECT_EQ(app::ParseCommandLine({"--quality=Low"}).options.quality, 0);
}

TEST(CommandLine, NoArgumentsMeansPlay) {
  const auto r = app::ParseCommandLine({});
  EXPECT_EQ(r.error, "");
  EXPECT_FALSE(r.options.headless);
  EXPECT_FALSE(r.options.frames.has_value());
}

struct BadCase {
  std::vector<std::string_view> args;
  const char* errorStart;
};

class CommandLineErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineErrors, AreReported) {
  const auto r = app::ParseCommandLine(GetParam().args);
  EXPECT_TRUE(r.error.starts_with(GetParam().errorStart)) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    ::testing::Values(
        BadCase{{"--fly"}, "unknown option: --fly"}, BadCase{{"--frames"}, "--frames takes"},
        BadCase{{"--frames", "ten"}, "--frames takes"},
        BadCase{{"--frames", "-1"}, "--frames takes"},
        BadCase{{"--frames", "12x"}, "--frames takes"}, BadCase{{"--seed", "-3"}, "--seed takes"},
        BadCase{{"--seed", "99999999999999999999999"}, "--seed takes"},
        BadCase{{"--prefs"}, "--prefs takes"},
        BadCase{{"--headless=yes"}, "--headless takes no value"},
        BadCase{{"--quality", "Extreme"}, "--quality takes one of Low, Medium"},
        BadCase{{"--quality"}, "--quality takes"}, BadCase{{"--screenshot"}, "--screenshot takes"},
        BadCase{{"--font-dir="}, "--font-dir takes"},
        BadCase{{"--sample=yes"}, "--sample takes no value"}));

TEST(CommandLine, UsageListsTheOptions) {
  const std::string usage = app::Usage("restroom-loop");
  for (const char* option : {"--help", "--version", "--headless", "--frames", "--seed", "--quality",
                             "--screenshot", "--font-dir", "--sample"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace

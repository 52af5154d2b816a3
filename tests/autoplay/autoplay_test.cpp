// The game playing itself, and a recording of its input played back: the recording file's
// faults are named by line, and a replay of a real run makes the same laps and the same final
// state.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/input_recording.h"
#include "engine/input/input_system.h"
#include "tests/support/case_name.h"
#include "tests/support/files.h"

namespace {

using app::InputRecording;

using testing_support::ReadFile;
using testing_support::WriteFile;

struct GameRun {
  int exitCode = -1;
  std::string out;  // standard output and error together
};

GameRun RunGame(const std::string& arguments) {
  // Named after the process: ctest runs the tests of this program side by side.
  const std::string out =
      testing::TempDir() + "restroom-loop-autoplay-out-" + std::to_string(getpid()) + ".txt";
  const std::string command = std::string("'") + RESTROOM_GAME_BINARY + "' --headless " +
                              arguments + " >'" + out + "' 2>&1";
  const int status = std::system(command.c_str());
  GameRun run;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.out = ReadFile(out);
  std::remove(out.c_str());
  return run;
}

// The lines a run and its replay must share: laps, endings, game overs and the final state.
std::string Outcomes(const std::string& out) {
  std::istringstream in(out);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("lap ") || line.starts_with("ending") || line.starts_with("game over") ||
        line.starts_with("frames: ")) {
      kept += line + "\n";
    }
  }
  return kept;
}

InputRecording Sample() {
  InputRecording r;
  r.seed = 18446744073709551615ull;
  r.frames.push_back({1.0f / 60.0f, {}});
  r.frames.push_back({0.0173f,
                      {{InputRecording::Kind::kKeyDown, 30, 0, 0},
                       {InputRecording::Kind::kMouseBy, 0, -9.876543f, 1e-30f},
                       {InputRecording::Kind::kMouseTo, 0, 640.5f, 0.0f},
                       {InputRecording::Kind::kButtonUp, 2, 0, 0},
                       {InputRecording::Kind::kTouchMove, 3, 12.25f, -0.0f},
                       {InputRecording::Kind::kTouchCancel, 1, 0, 0},
                       {InputRecording::Kind::kPadConnect, 7, 0, 0},
                       {InputRecording::Kind::kPadAxis, 7, -0.3f, 0, 5},
                       {InputRecording::Kind::kPadButtonDown, 7, 0, 0, 13},
                       {InputRecording::Kind::kPadButtonUp, 7, 0, 0, 0},
                       {InputRecording::Kind::kPadDisconnect, 7, 0, 0}}});
  r.finalHash = 0x0123456789abcdefull;
  return r;
}

TEST(InputRecording, ReadsBackBitForBit) {
  const InputRecording r = Sample();
  std::string error;
  const auto back = InputRecording::Parse(r.Text(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->seed, r.seed);
  EXPECT_EQ(back->finalHash, r.finalHash);
  ASSERT_EQ(back->frames.size(), 2u);
  EXPECT_EQ(back->frames[1].seconds, 0.0173f);
  ASSERT_EQ(back->frames[1].events.size(), r.frames[1].events.size());
  for (std::size_t i = 0; i < r.frames[1].events.size(); ++i) {
    const auto& a = r.frames[1].events[i];
    const auto& b = back->frames[1].events[i];
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.code, b.code) << i;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a.x), std::bit_cast<std::uint32_t>(b.x)) << i;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a.y), std::bit_cast<std::uint32_t>(b.y)) << i;
    EXPECT_EQ(a.part, b.part) << i;
  }
  EXPECT_EQ(back->Text(), r.Text());
}

// What a frame of gamepad input reads as, for comparing a session with its replay.
struct PadFrame {
  bool connected;
  float leftX, rightY, rightTrigger;
  bool southHeld, southDown, southUp, startDown;
  engine::InputDeviceKind lastDevice;
  bool operator==(const PadFrame&) const = default;
};

PadFrame ReadPad(const engine::InputSystem& input) {
  using engine::GamepadAxis;
  using engine::GamepadButton;
  return {input.GamepadConnected(),
          input.GamepadAxisValue(GamepadAxis::kLeftX),
          input.GamepadAxisValue(GamepadAxis::kRightY),
          input.GamepadAxisValue(GamepadAxis::kRightTrigger),
          input.GamepadButtonHeld(GamepadButton::kSouth),
          input.GamepadButtonDown(GamepadButton::kSouth),
          input.GamepadButtonUp(GamepadButton::kSouth),
          input.GamepadButtonDown(GamepadButton::kStart),
          input.LastDevice()};
}

// A game played with a pad, through the recording feed as the game records it, written out and
// read back, then fed again: every frame reads the same sticks, buttons and device.
TEST(InputRecording, AGamepadSessionReplaysFrameForFrame) {
  using engine::GamepadAxis;
  using engine::GamepadButton;
  const std::vector<std::function<void(engine::InputFeed&)>> frames = {
      [](engine::InputFeed& f) { f.ConnectGamepad(4); },
      [](engine::InputFeed& f) {
        f.MoveGamepadAxis(4, GamepadAxis::kLeftX, 0.625f);
        f.PressGamepadButton(4, GamepadButton::kStart);
      },
      [](engine::InputFeed& f) {
        f.PressGamepadButton(4, GamepadButton::kSouth);
        f.MoveGamepadAxis(4, GamepadAxis::kRightY, -1.0f);
        f.MoveGamepadAxis(4, GamepadAxis::kRightTrigger, 0.333333f);
      },
      [](engine::InputFeed&) {},
      [](engine::InputFeed& f) { f.ReleaseGamepadButton(4, GamepadButton::kSouth); },
      // A press and a release between two frames are both seen.
      [](engine::InputFeed& f) {
        f.PressGamepadButton(4, GamepadButton::kSouth);
        f.ReleaseGamepadButton(4, GamepadButton::kSouth);
      },
      [](engine::InputFeed& f) { f.DisconnectGamepad(4); },
  };
  InputRecording recording;
  std::vector<PadFrame> played;
  {
    engine::InputSystem input;
    for (const auto& frame : frames) {
      recording.frames.push_back({1.0f / 60.0f, {}});
      app::RecordingFeed feed(input, recording.frames.back());
      frame(feed);
      input.ReadInput();
      played.push_back(ReadPad(input));
    }
  }
  ASSERT_TRUE(played[2].southDown && played[2].leftX == 0.625f);
  ASSERT_EQ(played[1].lastDevice, engine::InputDeviceKind::kGamepad);

  std::string error;
  const auto back = InputRecording::Parse(recording.Text(), error);
  ASSERT_TRUE(back) << error;
  engine::InputSystem input;
  ASSERT_EQ(back->frames.size(), frames.size());
  for (std::size_t i = 0; i < back->frames.size(); ++i) {
    for (const InputRecording::Event& event : back->frames[i].events) {
      InputRecording::Feed(event, input);
    }
    input.ReadInput();
    EXPECT_EQ(ReadPad(input), played[i]) << "frame " << i;
  }
}

struct Fault {
  std::string text;
  std::string error;
};

class RecordingFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(RecordingFaults, AreNamedByLine) {
  std::string error;
  EXPECT_FALSE(InputRecording::Parse(GetParam().text, error));
  EXPECT_EQ(error, GetParam().error);
}

const std::string kHead = "restroom-loop input recording 1\nseed 5\n";

INSTANTIATE_TEST_SUITE_P(
    Table, RecordingFaults,
    ::testing::Values(
        Fault{"", "line 1: the recording is empty"},
        Fault{"hello\n", "line 1: not an input recording of Restroom Loop"},
        Fault{"restroom-loop input recording 2\n",
              "line 1: recording format 2 cannot be read (this build reads format 1)"},
        Fault{"restroom-loop input recording 1\n",
              "line 1: the recording ends before its seed line (truncated)"},
        Fault{"restroom-loop input recording 1\nseed -5\n", "line 2: expected \"seed N\""},
        Fault{kHead + "f 0x1p-6\nk+ 1\n",
              "line 4: the recording ends without its end line (truncated)"},
        Fault{kHead + "f 0x1p-6\nk+ 1",
              "line 4: the last line is cut off (the recording is "
              "truncated)"},
        Fault{kHead + "k+ 1\n", "line 3: an event before the first frame line"},
        Fault{kHead + "f 0.016\n", "line 3: a frame needs its length (\"f 0x1p-6\")"},
        Fault{kHead + "f -0x1p-6\n", "line 3: a frame needs its length (\"f 0x1p-6\")"},
        Fault{kHead + "f 0x1p-6\nk+ 9999\n", "line 4: \"9999\" is no key"},
        Fault{kHead + "f 0x1p-6\nb- 3\n", "line 4: \"3\" is no mouse button"},
        Fault{kHead + "f 0x1p-6\nd 0x1p+1\n", "line 4: \"d\" takes 2 values"},
        Fault{kHead + "f 0x1p-6\nd 0x1p+1 inf\n",
              "line 4: positions are hexadecimal floats within a million pixels (\"0x1.4p+3\")"},
        Fault{kHead + "f 0x1p-6\nt+ 0 0x1p+1 -0x1p+100\n",
              "line 4: positions are hexadecimal floats within a million pixels (\"0x1.4p+3\")"},
        Fault{kHead + "f 0x1p-6\njump 1\n", "line 4: unknown item \"jump\""},
        Fault{kHead + "f 0x1p-6\np+ -1\n", "line 4: \"-1\" is no gamepad id"},
        Fault{kHead + "f 0x1p-6\npa 0 6 0x1p-1\n", "line 4: \"6\" is no gamepad axis"},
        Fault{kHead + "f 0x1p-6\npb+ 0 14\n", "line 4: \"14\" is no gamepad button"},
        Fault{kHead + "f 0x1p-6\npa 0 1\n", "line 4: \"pa\" takes 3 values"},
        Fault{kHead + "f 0x1p-6\npa 0 1 nan\n",
              "line 4: an axis value is a hexadecimal float (\"-0x1p-1\")"},
        Fault{kHead + "f 0x1p-6\n\n", "line 4: an empty line"},
        Fault{kHead + "f 0x1p-6\nend 2 0123456789abcdef\n",
              "line 4: the end line counts 2 frames but 1 were recorded"},
        Fault{kHead + "f 0x1p-6\nend 1 12\n", "line 4: expected \"end FRAMES HASH\""},
        Fault{kHead + "end 0 0123456789abcdef\nf 0x1p-6\n",
              "line 4: nothing may follow the end line"},
        // Fingers are numbered from the lowest free slot: ids from 64 on are no screen's.
        Fault{kHead + "f 0x1p-6\nt+ 64 0x0p+0 0x0p+0\n",
              "line 4: \"64\" is no finger (ids run from 0 to 63)"},
        Fault{"restroom-loop input recording 1\r\nseed 5\r\n",
              "line 1: the line ends in CR LF; a recording's lines end in LF alone (was it saved "
              "on Windows?)"},
        Fault{kHead + "f 0x1p-6\r\n",
              "line 3: the line ends in CR LF; a recording's lines end in LF alone (was it saved "
              "on Windows?)"},
        // One sign, before the "0x".
        Fault{kHead + "f -0x-1p+0\n", "line 3: a frame needs its length (\"f 0x1p-6\")"},
        Fault{kHead + "f 0x1p-6\nm 0x-1p+0 0x0p+0\n",
              "line 4: positions are hexadecimal floats within a million pixels (\"0x1.4p+3\")"},
        // The file's own bytes are shown escaped: a terminal obeys what the file says.
        Fault{kHead + "f 0x1p-6\n\x1b]0;owned\x07\n",
              "line 4: unknown item \"\\x1b]0;owned\\x07\""},
        Fault{kHead + "f 0x1p-6\nk+ \x1b[2J\n", "line 4: \"\\x1b[2J\" is no key"},
        Fault{"restroom-loop input recording <b>1\n",
              "line 1: recording format \\x3cb>1 cannot be read (this build reads format 1)"}),
    [](const ::testing::TestParamInfo<Fault>& info) {
      return "Case" + std::to_string(info.index);
    });

// The path comes from the command line: shown escaped, as the command line's own errors are.
TEST(InputRecording, APathInAnErrorIsEscaped) {
  const std::string path = testing::TempDir() + "no-such-folder/\x1b[2J.txt";
  const std::string shown = testing::TempDir() + "no-such-folder/\\x1b[2J.txt";
  std::string error;
  EXPECT_FALSE(InputRecording::Load(path, error));
  EXPECT_EQ(error, "cannot read the recording " + shown);
  EXPECT_FALSE(Sample().Save(path, error));
  EXPECT_EQ(error, "cannot write the recording " + shown);
}

TEST(Autoplay, ARecordingThatCannotBeWrittenOrReadIsRefusedBeforeTheRun) {
  const std::string missing = testing::TempDir() + "no-such-folder/run.txt";
  GameRun run = RunGame("--autoplay --laps 1 --record '" + missing + "'");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "restroom-loop: cannot write the recording " + missing + "\n");
  run = RunGame("--replay '" + missing + "'");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "restroom-loop: cannot read the recording " + missing + "\n");
}

// A practice lap from the command line: every name of the catalogue and none; an unknown one is
// refused before the first frame with the names it could have been.
TEST(Autoplay, APracticeLapIsJudgedAgainAndAgainAtToiletZeroAndAnUnknownNameIsRefused) {
  GameRun run = RunGame("--autoplay --laps 2 --seed 3 --anomaly SkibidiToilet");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("lap 1: toilet 0, anomaly SkibidiToilet, back, right"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("lap 2: toilet 0, anomaly SkibidiToilet, back, right"), std::string::npos)
      << run.out;
  run = RunGame("--autoplay --laps 1 --seed 3 --anomaly none");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("lap 1: toilet 0, no anomaly, on, right"), std::string::npos) << run.out;

  run = RunGame("--frames 1 --anomaly skibiditoilet");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out.rfind("restroom-loop: --anomaly skibiditoilet is no anomaly; the names are: "
                          "none, Arrows, DoublePoo, ",
                          0),
            0u)
      << run.out;
  EXPECT_NE(run.out.find(", SkibidiToilet, "), std::string::npos) << run.out;
}

// A short seeded run with mistakes, recorded, then replayed: the same laps, choices, outcomes and
// final state; then the same recording spoiled in two ways.
TEST(Autoplay, AReplayOfAThreeLapRecordingMakesTheSameRunAndASpoiledOneIsRefused) {
  const std::string file =
      testing::TempDir() + "restroom-loop-autoplay-recording-" + std::to_string(getpid()) + ".txt";
  const GameRun recorded =
      RunGame("--autoplay --laps 3 --seed 11 --mistakes 0.5 --record '" + file + "'");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.out;
  EXPECT_NE(recorded.out.find("lap 3: toilet "), std::string::npos) << recorded.out;
  EXPECT_NE(recorded.out.find("summary: 3 toilets judged"), std::string::npos) << recorded.out;

  const GameRun replayed = RunGame("--replay '" + file + "'");
  ASSERT_EQ(replayed.exitCode, 0) << replayed.out;
  EXPECT_NE(replayed.out.find("replay matches the recording"), std::string::npos);
  EXPECT_EQ(Outcomes(replayed.out), Outcomes(recorded.out));
  EXPECT_NE(Outcomes(recorded.out), "");

  const std::string text = ReadFile(file);
  // One malformed line: refused before a frame runs, naming the line.
  const std::size_t motion = text.find("\nd ");
  ASSERT_NE(motion, std::string::npos);
  const int motionLine =
      1 + static_cast<int>(std::count(text.begin(), text.begin() + motion + 1, '\n'));
  std::string spoiled = text;
  spoiled.replace(motion + 1, 2, "d zz ");  // three values where two belong
  WriteFile(file, spoiled);
  GameRun refused = RunGame("--replay '" + file + "'");
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.out.find(file + ": line " + std::to_string(motionLine) + ": \"d\" takes 2"),
            std::string::npos)
      << refused.out;

  // Cut short: refused as truncated.
  WriteFile(file, text.substr(0, text.size() / 2));
  refused = RunGame("--replay '" + file + "'");
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.out.find("truncated"), std::string::npos) << refused.out;

  // Well formed but not what happened: the first turn of the mouse made larger. The run parts
  // from the recording and the replay says so.
  spoiled = text;
  const std::size_t lineEnd = text.find('\n', motion + 1);
  spoiled.replace(motion + 1, lineEnd - motion - 1, "d 0x1.8p+4 0x0p+0");
  WriteFile(file, spoiled);
  refused = RunGame("--replay '" + file + "'");
  EXPECT_EQ(refused.exitCode, 1) << refused.out;
  EXPECT_NE(refused.out.find("the replay parted from its recording"), std::string::npos)
      << refused.out;
  std::remove(file.c_str());
}

}  // namespace

namespace {

// A seeded sixteen-lap run of the whole game, pinned: the scenes, the run flow, the props, the
// physics and the random draws all feed the final state's hash, so any change to what a run
// does shows here. A deliberate change of the game updates the value (run the command below and
// take its last line); an accidental one is a lost replay.
//   restroom-loop --headless --autoplay --laps 16 --seed 2024 | tail -1
TEST(Autoplay, ASeededSixteenLapRunEndsInItsPinnedState) {
  const GameRun run = RunGame("--autoplay --laps 16 --seed 2024");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("16 right, 0 wrong"), std::string::npos) << run.out;
  // The sixteenth lap opened the end area; the run goes on into it, to the ending it earned.
  EXPECT_NE(run.out.find("ending: End reached for goal: 16"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(", 1 endings, "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("frames: 12404, final state d1783fc63dfa67eb"), std::string::npos)
      << run.out;
}

}  // namespace

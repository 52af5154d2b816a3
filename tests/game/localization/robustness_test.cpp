#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/core/random.h"
#include "game/localization/text_utils.h"
#include "tests/game/localization/localization_fixture.h"

// Thousands of random and damaged resources through each reader, under the sanitizers of the
// development build: a reader may log or throw LocalizationError, nothing else, and the lookups
// after it must still work.
namespace localization_testing {
namespace {

using engine::Random;

constexpr int kInputsPerReader = 2500;

// Pieces that steer random inputs towards the readers' structure.
constexpr std::array<std::string_view, 30> kTokens{"\t",         "\n",
                                                   "\r\n",       "\r",
                                                   ",",          "<game>",
                                                   "</game>",    "<emojis>",
                                                   "</emojis>",  "<l english=\"English\" ",
                                                   "english=\"", "representation=\"fr_FR\"",
                                                   "k=\"",       "id=\"",
                                                   "emoji=\"",   "\">",
                                                   "/>",         "<s k=\"a\">",
                                                   "</s>",       "<!-- -->",
                                                   "<![CDATA[",  "]]>",
                                                   "&amp;",      "<br/>",
                                                   "\\n",        "\xC3",
                                                   "\xE2\x80",   "\xEF\xBB\xBF",
                                                   "Russian",    "Adult_Popup_Agree"};

std::string RandomBytes(std::size_t maxLength) {
  std::string out;
  const std::size_t length = Random::NextBelow(static_cast<std::uint32_t>(maxLength + 1));
  while (out.size() < length) {
    if (Random::NextBelow(4) == 0) {
      out += kTokens[Random::NextBelow(kTokens.size())];
    } else {
      out += static_cast<char>(Random::NextBelow(256));
    }
  }
  return out;
}

std::string Mutate(std::string text) {
  const int edits = 1 + Random::Range(0, 2);
  for (int e = 0; e < edits; ++e) {
    const auto at = text.empty() ? 0 : Random::NextBelow(static_cast<std::uint32_t>(text.size()));
    switch (Random::NextBelow(6)) {
      case 0:  // flip a byte
        if (!text.empty()) text[at] = static_cast<char>(Random::NextBelow(256));
        break;
      case 1:  // insert a token
        text.insert(at, kTokens[Random::NextBelow(kTokens.size())]);
        break;
      case 2:  // delete a run
        text.erase(at, Random::NextBelow(16));
        break;
      case 3:  // duplicate a run
        text.insert(at, text.substr(at, Random::NextBelow(32)));
        break;
      case 4:  // truncate
        text.resize(at);
        break;
      default:  // random bytes
        text.insert(at, RandomBytes(8));
        break;
    }
  }
  return text;
}

const std::string kTsvSeed =
    "Key\tEnglish\tFrench\tRussian\nabout\t\t\t\nbtn_play\tPlay\tJouer\tИграть\n"
    "Adult_Popup_Agree\tYes\tOui\tДа\nmulti\tone<br/>two\t un \t\n";
const std::string kCsvSeed =
    "Key,English,French\r\nabout,,\nbtn_play,Play,Jouer\nmulti,one<br/>two, un \n";
const std::string kXmlSeed =
    "<?xml version=\"1.0\"?><root><game><l english=\"English\" representation=\"en_GB\">"
    "<s k=\"btn_play\">Play</s><s k=\"multi\">one\\ntwo</s></l>"
    "<l english=\"French\" representation=\"fr_FR\"><s k=\"btn_play\">Jouer</s></l></game></root>";
const std::string kEmojiSeed =
    "<data><emojis><e id=\"fz_wc\" emoji=\"🚽\" unicode=\"WC\"/>"
    "<e id=\"fz_ghost\" emoji=\"👻\" unicode=\"boo\"/></emojis></data>";

std::string NextInput(const std::string& seed) {
  return Random::NextBelow(3) == 0 ? RandomBytes(300) : Mutate(seed);
}

class RobustnessTest : public LocalizationTest {
 protected:
  // Feeds the reader a stream of inputs, exercising every lookup on what each one left; returns
  // how many inputs the reader refused.
  int Feed(const std::string& seed, const std::string& extension,
           const std::function<void()>& read) {
    Random::InitState(20240601);
    int thrown = 0;
    for (int i = 0; i < kInputsPerReader; ++i) {
      WriteResource("Fuzz", extension, NextInput(seed));
      try {
        read();
      } catch (const LocalizationError&) {
        ++thrown;
      }
      const std::string value = Localization::KeyValue("btn_play", "default");
      EXPECT_FALSE(value.empty());
      Localization::KeyValue("multi", true);
      Localization::DebugCurrentDatas();
      try {
        Localization::IsPartiallyTranslated();
      } catch (const LocalizationError&) {
      }
      log.Clear();
    }
    return thrown;
  }
};

TEST_F(RobustnessTest, TabSeparatedReader) {
  Localization::DebugMode = true;
  EXPECT_EQ(Feed(kTsvSeed, ".tsv", [] { Localization::AddTSV("Fuzz", "French"); }), 0);
}

TEST_F(RobustnessTest, CommaSeparatedReader) {
  Localization::DebugMode = true;
  const int refused = Feed(kCsvSeed, ".csv", [] { Localization::AddCSV("Fuzz", "French"); });
  // Both outcomes must be reached, or the inputs do not test the reader.
  EXPECT_GT(refused, 0);
  EXPECT_LT(refused, kInputsPerReader);
}

TEST_F(RobustnessTest, XmlReader) {
  Localization::DebugMode = true;
  const int refused = Feed(kXmlSeed, ".xml", [] { Localization::AddXML("Fuzz", "French"); });
  EXPECT_GT(refused, 0);
  EXPECT_LT(refused, kInputsPerReader);
}

TEST_F(RobustnessTest, EmojiReader) {
  const int refused = Feed(kEmojiSeed, ".xml", [] { Localization::AddEmojisXML("Fuzz"); });
  EXPECT_GT(refused, 0);
  EXPECT_LT(refused, kInputsPerReader);
  // From text: whatever the table took, text without a colon has no code to replace, and a code
  // no input defines stays as written.
  Random::InitState(7);
  int textRefused = 0;
  for (int i = 0; i < kInputsPerReader; ++i) {
    try {
      Localization::AddEmojisXML(Localization::TextResource{NextInput(kEmojiSeed)});
    } catch (const LocalizationError&) {
      ++textRefused;
    }
    const std::string text = RandomBytes(64);
    if (text.find(':') == std::string::npos) {
      EXPECT_EQ(Localization::ParseEmojis(text), text);
    }
    EXPECT_EQ(Localization::ParseEmojis("a :rb_undefined: b"), "a :rb_undefined: b");
  }
  EXPECT_GT(textRefused, 0);
  EXPECT_LT(textRefused, kInputsPerReader);
}

// Case mapping and trimming of arbitrary bytes: no crash, upper case is stable, and the trimmed
// text is a part of the input.
TEST_F(RobustnessTest, TextHelpers) {
  Random::InitState(99);
  for (int i = 0; i < 20000; ++i) {
    const std::string text = RandomBytes(64);
    const std::string upper = Utf8ToUpper(text);
    EXPECT_EQ(Utf8ToUpper(upper), upper);
    const std::string lower = Utf8ToLower(text);
    EXPECT_EQ(Utf8ToLower(lower), lower);
    const std::string_view trimmed = TrimWhiteSpace(text);
    EXPECT_NE(std::string_view(text).find(trimmed), std::string_view::npos);
  }
}

}  // namespace
}  // namespace localization_testing

/*
 * Checks the localization table that ships with the game, not one written by a test. The languages
 * come from the table's own header, and most tests load the table once per language and look up
 * fixed lists of keys. Fallback to English is turned off for the completeness checks, so a gap in
 * one column cannot hide behind another. Further tests pin the header, the table's size, the goal
 * number and some English texts.
 */
#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "tests/game/localization/localization_fixture.h"

namespace localization_testing {
namespace {

using engine::LogType;

// A key listed here must have a text with balanced tags in each language of the header, so a new
// entry needs all its translations in the table first.
const std::vector<std::string> kGameKeys{
    "use_headphones",  "btn_play",           "tutorial_1",      "tutorial_2",
    "tutorial_3",      "tutorial_4",         "marathon_mode",   "message_1",
    "message_2",       "message_3",          "message_default", "tuto_anomaly_detected",
    "help_no_anomaly", "help_anomaly_missed"};

// The languages named in the first line of the shipped table.
std::vector<std::string> HeaderLanguages() {
  // A table that cannot be loaded gives an empty list, and the loops over languages then run zero
  // times; the test of the seven languages is the one that fails in that case.
  const auto text = engine::Resources::LoadText("Brennick_Localization");
  if (!text) return {};
  std::vector<std::string> cells;
  const std::string header = text->substr(0, text->find_first_of("\r\n"));
  // Starting at the first tab skips the heading of the key column. For "Key", "English", "French"
  // the tabs are at 3 and 11: the first pass takes the seven characters from 4, the second finds
  // no further tab, takes the rest and ends the loop.
  std::size_t start = header.find('\t');
  while (start != std::string::npos) {
    const std::size_t end = header.find('\t', start + 1);
    cells.push_back(header.substr(start + 1, end == std::string::npos ? end : end - start - 1));
    start = end;
  }
  return cells;
}

// <b> and <color=...> (and <s>, <size=...>) open and close in nested order.
bool TagsBalanced(const std::string& text, std::string* problem) {
  // Works as a stack: an opening tag is pushed, and a closing tag must match the top.
  // "<b><color=red>x</b>" fails at "</b>", because "color" is still on top. The problem text is
  // written only on failure.
  std::vector<std::string> open;
  for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    const std::size_t close = text.find('>', at);
    // A "<" with no ">" after it is plain text and ends the scan, but tags opened before it must
    // still have been closed.
    if (close == std::string::npos) break;
    std::string tag = text.substr(at + 1, close - at - 1);
    const bool closing = !tag.empty() && tag[0] == '/';
    if (closing) tag.erase(0, 1);
    // Cuts the value off, so "color=red" is stored as "color" and matches its closing tag; without
    // "=" the whole tag stays.
    tag = tag.substr(0, tag.find('='));
    // Other tags, such as "<br/>", have no partner to wait for and are passed over.
    if (tag != "b" && tag != "color" && tag != "s" && tag != "size") continue;
    if (!closing) {
      open.push_back(tag);
    } else if (open.empty() || open.back() != tag) {
      *problem = "unexpected </" + tag + ">";
      return false;
    } else {
      open.pop_back();
    }
  }
  // Names the innermost tag left open, the one that should have been closed first.
  if (!open.empty()) *problem = "<" + open.back() + "> not closed";
  return open.empty();
}

class ShippedResourceTest : public LocalizationTest {
 protected:
  // Runs after the base constructor has made the private folder the root, and so replaces it; the
  // base destructor still deletes that folder.
  void SetUp() override { UseShippedAssets(); }
};

TEST_F(ShippedResourceTest, HeaderNamesTheSevenLanguages) {
  // The order counts as well as the names, so adding or moving a language column means changing
  // this list.
  EXPECT_EQ(HeaderLanguages(), (std::vector<std::string>{"English", "French", "Spanish", "German",
                                                         "Italian", "Portuguese", "Russian"}));
}

// The resource reader refuses files over 4 MiB; the shipped table stays far below that.
TEST_F(ShippedResourceTest, TheTableIsFarUnderTheResourceLimit) {
  const auto text = engine::Resources::LoadText("Brennick_Localization");
  ASSERT_TRUE(text);
  // The bound is 262,144 bytes, a sixteenth of the reader's 4 MiB limit, so growth is noticed long
  // before the table is refused.
  EXPECT_LT(text->size(), 256u * 1024);
}

TEST_F(ShippedResourceTest, EveryLanguageHasEveryGameKey) {
  // No fallback: each text must come from the language's own column.
  for (const std::string& language : HeaderLanguages()) {
    // The previous pass left the default language at "None", so it is set back before the next
    // load, whose warnings and errors are counted.
    Localization::DefaultLanguage = "English";
    Localization::AddTSV("Brennick_Localization", language);
    EXPECT_EQ(log.Count(LogType::kWarning), 0u) << language;
    EXPECT_EQ(log.Count(LogType::kError), 0u) << language;
    // No column is called "None", so from here a lookup has no second language to fall back on and
    // an empty cell shows up as an empty text.
    Localization::DefaultLanguage = "None";
    for (const std::string& key : kGameKeys) {
      const std::string text = Localization::KeyValue(key);
      EXPECT_FALSE(text.empty()) << language << " " << key;
      std::string problem;
      EXPECT_TRUE(TagsBalanced(text, &problem)) << language << " " << key << ": " << problem;
    }
    // The counts above cover the whole log, so it is emptied to keep one language's messages from
    // being blamed on the next.
    log.Clear();
  }
}

// The words of the settings panel's comfort, sound and key pages, and the captions.
const std::vector<std::string> kComfortKeys{"settings_page_comfort",
                                            "settings_page_sound",
                                            "settings_page_keys",
                                            "settings_head_bob",
                                            "settings_field_of_view",
                                            "settings_invert_y",
                                            "settings_reduce_flashing",
                                            "settings_no_jump_scares",
                                            "settings_gamepad_look",
                                            "settings_master_volume",
                                            "settings_effects_volume",
                                            "settings_music_volume",
                                            "settings_captions",
                                            "settings_captions_off",
                                            "settings_captions_sound_only",
                                            "settings_captions_all",
                                            "settings_key_forward",
                                            "settings_key_back",
                                            "settings_key_left",
                                            "settings_key_right",
                                            "settings_key_sprint",
                                            "settings_key_jump",
                                            "settings_key_settings",
                                            "settings_keys_defaults",
                                            "settings_keys_waiting",
                                            "settings_keys_restored",
                                            "settings_keys_conflict",
                                            "settings_keys_unusable",
                                            "caption_footsteps",
                                            "caption_kazoo",
                                            "caption_diarrhea",
                                            "caption_explosion",
                                            "caption_fart",
                                            "caption_hand_dryer",
                                            "caption_skibidi_theme",
                                            "caption_tralalero_theme",
                                            "caption_tung_theme",
                                            "caption_door_slam",
                                            "caption_coin",
                                            "caption_hidden_cry",
                                            "settings_name_missed",
                                            "settings_keys_kept",
                                            "settings_hint_gamepad",
                                            "settings_skip_found",
                                            "anomaly_log_practice",
                                            "settings_headphones",
                                            "caption_infinite_pee",
                                            "caption_sprinkler",
                                            "caption_flame",
                                            "caption_middle_finger"};

TEST_F(ShippedResourceTest, EveryLanguageHasEveryComfortAndCaptionKey) {
  for (const std::string& language : HeaderLanguages()) {
    Localization::DefaultLanguage = "English";
    Localization::AddTSV("Brennick_Localization", language);
    EXPECT_EQ(log.Count(LogType::kWarning), 0u) << language;
    // As with the game keys, fallback is cut only after the load, so that a caption missing in one
    // language is not covered by its English text.
    Localization::DefaultLanguage = "None";
    for (const std::string& key : kComfortKeys) {
      const std::string text = Localization::KeyValue(key);
      EXPECT_FALSE(text.empty()) << language << " " << key;
      // Captions describe sounds rather than speech and carry square brackets, as in "[Pet]"; the
      // brackets are part of the translated text, so each translation must include them.
      if (key.starts_with("caption_")) {
        EXPECT_TRUE(text.starts_with("[") && text.ends_with("]")) << language << " " << key;
      }
    }
    // The refusal names the key and the action that has it, wherever the language puts them.
    const std::string conflict = Localization::KeyValue("settings_keys_conflict");
    EXPECT_NE(conflict.find("{0}"), std::string::npos) << language;
    EXPECT_NE(conflict.find("{1}"), std::string::npos) << language;
    log.Clear();
  }
}

TEST_F(ShippedResourceTest, GoalLineWritesItsGoalAsTheSingleDigitEight) {
  for (const std::string& language : HeaderLanguages()) {
    Localization::AddTSV("Brennick_Localization", language);
    const std::string goal = Localization::KeyValue("tutorial_2");
    // Joins all digits of the text, so "Toilet 8" gives "8", while "8 of 10" would give "810" and
    // a number written as a word would give nothing. Going byte by byte is sound for Russian too,
    // since UTF-8 never uses digit bytes inside a longer character.
    std::string digits;
    for (char c : goal) {
      if (c >= '0' && c <= '9') digits += c;
    }
    EXPECT_EQ(digits, "8") << language << ": " << goal;
  }
}

TEST_F(ShippedResourceTest, EnglishTextsAreTheGameDefaults) {
  Localization::AddTSV("Brennick_Localization", "English");
  // These are exact copies of the English column, so rewording one of these texts in the table
  // means changing it here as well.
  const std::vector<std::pair<std::string, std::string>> defaults{
      {"marathon_mode", "MARATHON MODE"},
      {"message_1", "Please dry your hands with your dignity."},
      {"message_2", "No anomaly detected. Please proceed."},
      {"message_3", "Hey you! Rate this awesome game 5/5!"},
      {"tuto_anomaly_detected", "Anomaly detected! Go back!"},
      {"help_no_anomaly", "There was no anomaly previously."},
      {"help_anomaly_missed", "You missed an anomaly previously."},
      {"tutorial_2", "Reach the exit at Toilet 8"}};
  for (const auto& [key, text] : defaults) EXPECT_EQ(Localization::KeyValue(key), text) << key;
}

}  // namespace
}  // namespace localization_testing

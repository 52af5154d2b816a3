/*
 * Checks the XML side of localization: the language table, the country code taken from it, and the
 * emoji table. Unlike the tab-separated reader, which logs a missing file, these readers report
 * bad or missing input by throwing LocalizationError. Repeated entries also differ: a later
 * language text replaces the earlier one, while the first emoji for an id stays. Results are read
 * back through lookups, table dumps, CountryCode and the log.
 */
#include <gtest/gtest.h>

#include "tests/game/localization/localization_fixture.h"
#include "tests/support/case_name.h"

namespace localization_testing {
namespace {

using engine::LogType;

using XmlReaderTest = LocalizationTest;

// Languages are matched by the english attribute, not by element name, so the lang and other
// elements both feed French. In this raw string \n is a backslash and an n, not a line break.
constexpr const char* kMergedTable = R"(<?xml version="1.0" encoding="utf-8"?>
<root>
  <meta version="1"/>
  <game>
    <lang english="French" representation="fr_FR">
      <s k="hello">Bonjour</s>
      <s k="twice">Ancien</s>
    </lang>
    <lang english="English" representation="en_GB">
      <s k="hello">Hello</s>
      <s k="lines">one\ntwo\nthree</s>
    </lang>
    <other english="French" representation="fr_CA">
      <s k="twice">Nouveau</s>
      <s k="bye">Au revoir &amp; merci</s>
    </other>
  </game>
</root>)";

TEST_F(XmlReaderTest, LanguagesMergeAndARepeatedKeyTakesTheLaterText) {
  Localization::DebugMode = true;
  LoadTable(".xml", kMergedTable, "English");
  EXPECT_TRUE(Logged(LogType::kLog, "Localization: AddXML path: Table curLanguage: English"));
  EXPECT_TRUE(Logged(LogType::kLog, "Lang: English\tlines: one\\ntwo\\nthree"));
  // The later twice text replaces Ancien but keeps its place, so Nouveau stays second and bye is
  // added after it.
  EXPECT_EQ(TableDump("French"),
            (std::vector<std::string>{"hello Bonjour", "twice Nouveau", "bye Au revoir & merci"}));
  // The two-character \n from the file comes back from a lookup as a real line break.
  EXPECT_EQ(Localization::KeyValue("lines"), "one\ntwo\nthree");
}

TEST_F(XmlReaderTest, EmptyFirstGameElementIsTheOneRead) {
  // The search stops at the first game element even when it is empty, so the entry in the second
  // one is not found.
  LoadTable(".xml",
            "<root><game/><game><l english=\"English\" representation=\"en\"><s k=\"a\">A</s></l>"
            "</game></root>",
            "English");
  EXPECT_EQ(Localization::KeyValue("a"), "");
}

// The language is the one asked for, which the table need not contain.
struct CountryCase {
  std::string language;
  std::string expectedCode;
};

class CountryCodeTest : public XmlReaderTest, public ::testing::WithParamInterface<CountryCase> {};

TEST_P(CountryCodeTest, TheReadLanguageSetsTheCountryCode) {
  // The code is the part of the representation before the first underscore: fr_FR gives fr,
  // zh_Hant_TW gives zh, and pt has none and is used whole. Here game is itself the root element,
  // which the reader accepts as well as a nested one.
  LoadTable(".xml", R"(<game>
      <l english="French" representation="fr_FR"><s k="a">A</s></l>
      <l english="Portuguese" representation="pt"><s k="a">A</s></l>
      <l english="Chinese" representation="zh_Hant_TW"><s k="a">A</s></l>
    </game>)",
            GetParam().language);
  EXPECT_EQ(Localization::CountryCode, GetParam().expectedCode);
  EXPECT_EQ(Localization::CurrentLanguage, GetParam().language);
  // German is not in the table, so the code is en and no CountryCode line is logged.
  if (GetParam().expectedCode != "en") {
    EXPECT_TRUE(Logged(LogType::kLog, "CountryCode: " + GetParam().expectedCode));
  } else {
    EXPECT_EQ(log.Messages(LogType::kLog).size(), 1u);  // only the reader's first line
  }
}

INSTANTIATE_TEST_SUITE_P(Representations, CountryCodeTest,
                         ::testing::Values(CountryCase{"French", "fr"},
                                           CountryCase{"Portuguese", "pt"},
                                           CountryCase{"Chinese", "zh"},
                                           CountryCase{"German", "en"}),
                         [](const ::testing::TestParamInfo<CountryCase>& info) {
                           return testing_support::CaseName(info.param.language);
                         });

struct XmlErrorCase {
  const char* name;
  std::string content;
};

class XmlErrorTest : public XmlReaderTest, public ::testing::WithParamInterface<XmlErrorCase> {};

TEST_P(XmlErrorTest, ReachesTheCaller) {
  // Written outside the throw check, so only the read itself can satisfy it.
  WriteResource("Table", ".xml", GetParam().content);
  EXPECT_THROW(Localization::AddXML("Table", "French"), LocalizationError);
}

// Several faults sit in an English block while French is being read, so the structure is checked
// for languages other than the requested one too. Even a comment inside a language is refused. The
// missing representation is tested on French, the language being read.
INSTANTIATE_TEST_SUITE_P(
    Malformed, XmlErrorTest,
    ::testing::Values(
        XmlErrorCase{"DoesNotParse", "<game><l english=\"French\"></game>"},
        XmlErrorCase{"NoGame", "<games><l english=\"French\" representation=\"fr\"/></games>"},
        XmlErrorCase{"TextInGame",
                     "<game>stray<l english=\"English\" representation=\"en\"/></game>"},
        XmlErrorCase{"CommentInLanguage",
                     "<game><l english=\"English\" representation=\"en\"><!-- x --></l></game>"},
        XmlErrorCase{"EntryWithoutText",
                     "<game><l english=\"English\" representation=\"en\"><s k=\"a\"/></l></game>"},
        XmlErrorCase{"EntryWithoutKey",
                     "<game><l english=\"English\" representation=\"en\"><s>A</s></l></game>"},
        XmlErrorCase{"LanguageWithoutName", "<game><l representation=\"en\"/></game>"},
        XmlErrorCase{"ReadLanguageWithoutRepresentation", "<game><l english=\"French\"/></game>"},
        XmlErrorCase{"Empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(XmlReaderTest, MissingResourceReachesTheCaller) {
  EXPECT_THROW(Localization::AddXML("Missing", "English"), LocalizationError);
}

TEST_F(XmlReaderTest, EmojiTableFirstTextWins) {
  WriteResource("Emojis", ".xml", R"(<data><emojis>
      <e id="xr_toilet" emoji="🚽" unicode="WC"/>
      <e id="xr_ghost" emoji="👻" unicode="boo"/>
      <e id="xr_toilet" emoji="🧻" unicode="paper"/>
    </emojis></data>)");
  Localization::AddEmojisXML("Emojis");
  // This overload takes the XML text itself instead of a resource name. The second read adds to
  // the first, so xr_ghost keeps its earlier emoji and xr_toilet is still known.
  Localization::AddEmojisXML(
      Localization::TextResource{R"(<emojis><e id="xr_ghost" emoji="💀" unicode="x"/></emojis>)"});
  EXPECT_EQ(Localization::GetEmoji("xr_toilet"), "🚽");
  EXPECT_EQ(Localization::GetEmoji("xr_ghost"), "👻");
  EXPECT_EQ(log.Entries().size(), 0u);  // the emoji reader logs nothing
}

TEST_F(XmlReaderTest, EmojiTableErrorsReachTheCaller) {
  // In order: no id, no emoji, text in place of an entry, no emojis element, and XML that does not
  // parse.
  for (const char* bad : {"<emojis><e emoji=\"x\" unicode=\"y\"/></emojis>",
                          "<emojis><e id=\"xr_bad1\" unicode=\"y\"/></emojis>",
                          "<emojis>text</emojis>", "<nothing/>", "<emojis"}) {
    EXPECT_THROW(Localization::AddEmojisXML(Localization::TextResource{bad}), LocalizationError)
        << bad;
  }
  // The entry that had an id but no emoji left nothing behind; an unknown id comes back between
  // colons.
  EXPECT_EQ(Localization::GetEmoji("xr_bad1"), ":xr_bad1:");
  EXPECT_THROW(Localization::AddEmojisXML("Missing"), LocalizationError);
}

}  // namespace
}  // namespace localization_testing

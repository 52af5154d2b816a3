/*
 * Checks how PrefsSaver writes values into PlayerPrefs and reads them back, over a real file in a
 * temporary folder. Each test saves through the saver and inspects the store directly, or plants
 * an entry in the store and loads it through the saver, so the two directions are checked apart.
 * The stored key is the local key followed by the saver's own name, which is why the direct
 * accesses spell out composed keys. Flush and warning counts show side effects that the loaded
 * values alone would hide.
 */
#include "controller/utils/save_load/prefs_saver.h"

#include <gtest/gtest.h>

#include <locale>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/storage/player_prefs.h"
#include "tests/engine/storage/temp_folder.h"
#include "tests/support/engine_test.h"

namespace saver_test {

enum class Colour { kRed, kBlue };

struct Tuning {
  float speed = 0.0f;
  int jumps = 0;
  friend bool operator==(const Tuning&, const Tuning&) = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Tuning, speed, jumps)

}  // namespace saver_test

namespace {

using engine::LogType;
using engine::PlayerPrefs;
using engine::Vector2;

// Points the global PlayerPrefs at a file in this test's own folder and counts each flush through
// the hook that runs before the file is replaced. Returning true from the hook lets the write go
// ahead.
class PrefsSaverTest : public testing_support::EngineTest {
 protected:
  PrefsSaverTest() {
    PlayerPrefs::UseFile(File());
    PlayerPrefs::Store().SetBeforeReplaceHook([this](const std::filesystem::path&) {
      ++flushes;
      return true;
    });
  }
  // The destructor body runs before the members are destroyed, so the global store has let go of
  // the file by the time `folder` goes away.
  ~PrefsSaverTest() override { PlayerPrefs::UseMemory(); }

  std::filesystem::path File() const { return folder.Path() / "prefs.json"; }

  storage_testing::TempFolder folder;
  PrefsSaver saver{"SensivitySetup"};
  int flushes = 0;
};

TEST_F(PrefsSaverTest, SaveStoresUnderTheComposedKeyAndFlushes) {
  ISaver& returned = saver.Save("sensivitySlider", 6.5f);
  EXPECT_EQ(&returned, &saver);
  EXPECT_EQ(flushes, 1);
  const float* stored = PlayerPrefs::Store().Find<float>("sensivitySliderSensivitySetup");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(*stored, 6.5f);
  EXPECT_FALSE(PlayerPrefs::HasKey("sensivitySlider"));
  // A second store opened on the same file sees the value, so it reached the disk and not just the
  // memory of the global store.
  EXPECT_EQ(engine::PrefsStore(File()).GetFloat("sensivitySliderSensivitySetup"), 6.5f);
}

TEST_F(PrefsSaverTest, EverySaveInAChainFlushesAndLoadsNever) {
  saver.Save("sensivitySlider", 1.0f)
      .Save("cameraSpeedSmoothHorizontalSlider", 2.0f)
      .Save("cameraSpeedSmoothVerticalSlider", 3.0f);
  // Three chained saves give three flushes, so a chain is not batched; the count is still 3 after
  // the Load below.
  EXPECT_EQ(flushes, 3);
  float h = 0.0f;
  saver.Load<float>("cameraSpeedSmoothHorizontalSlider", [&](float v) { h = v; });
  EXPECT_EQ(h, 2.0f);
  EXPECT_EQ(flushes, 3);
}

TEST_F(PrefsSaverTest, EachTypeIsStoredAsItsEntryAndLoadsBack) {
  const saver_test::Tuning tuning{2.5f, 3};
  saver.Save("i", 42)
      .Save("f", -0.75f)
      .Save("s", std::string("clé"))
      .Save("view", std::string_view("view"))
      .Save("literal", "literal")
      .Save("yes", true)
      .Save("no", false)
      .Save("v", Vector2{1.5f, 2.0f})
      .Save("record", tuning);
  const engine::PrefsStore& store = PlayerPrefs::Store();
  EXPECT_EQ(store.GetInt("iSensivitySetup"), 42);
  EXPECT_EQ(store.GetFloat("fSensivitySetup"), -0.75f);
  EXPECT_EQ(store.GetString("sSensivitySetup"), "clé");
  EXPECT_EQ(store.GetString("viewSensivitySetup"), "view");
  EXPECT_EQ(store.GetString("literalSensivitySetup"), "literal");
  // The default of -1 tells a stored 0 from a missing entry, which matters for the false case on
  // the next line.
  EXPECT_EQ(store.GetInt("yesSensivitySetup", -1), 1);
  EXPECT_EQ(store.GetInt("noSensivitySetup", -1), 0);
  EXPECT_EQ(store.GetString("vSensivitySetup"), "1.5:2");
  // Comparing parsed JSON keeps the check independent of key order and spacing in the stored text.
  EXPECT_EQ(nlohmann::json::parse(store.GetString("recordSensivitySetup")),
            nlohmann::json::parse(R"({"speed": 2.5, "jumps": 3})"));

  std::vector<std::string> loaded;
  // The callbacks append in call order, so the single comparison at the end proves both the values
  // and that each callback ran once. A wrong float, vector or record would leave a "?" entry.
  saver.Load<int>("i", [&](int v) { loaded.push_back("i" + std::to_string(v)); })
      .Load<float>("f", [&](float v) { loaded.push_back(v == -0.75f ? "f" : "f?"); })
      .Load<std::string>("s", [&](const std::string& v) { loaded.push_back(v); })
      .Load<bool>("yes", [&](bool v) { loaded.push_back(v ? "true" : "false"); })
      .Load<bool>("no", [&](bool v) { loaded.push_back(v ? "true" : "false"); })
      .Load<Vector2>("v",
                     [&](Vector2 v) {
                       loaded.push_back(v == Vector2{1.5f, 2.0f} ? "v" : "v?");
                     })
      .Load<saver_test::Tuning>("record", [&](const saver_test::Tuning& t) {
        loaded.push_back(t == tuning ? "record" : "record?");
      });
  EXPECT_EQ(loaded, (std::vector<std::string>{"i42", "f", "clé", "true", "false", "v", "record"}));
}

TEST_F(PrefsSaverTest, AMissingKeySkipsTheCallbackAndTheChainGoesOn) {
  saver.Save("first", 1.0f).Save("third", 3.0f);
  std::vector<float> calls;
  ISaver& returned = saver.Load<float>("first", [&](float v) { calls.push_back(v); })
                         .Load<float>("second", [&](float v) { calls.push_back(v); })
                         .Load<float>("third", [&](float v) { calls.push_back(v); });
  EXPECT_EQ(&returned, &saver);
  // The absent "second" key neither stops the chain nor passes a default: a zero would show up
  // between 1 and 3.
  EXPECT_EQ(calls, (std::vector<float>{1.0f, 3.0f}));
  EXPECT_EQ(log.Count(LogType::kWarning), 0u);
}

TEST_F(PrefsSaverTest, ABoolIsTrueForAnyNonZeroInteger) {
  const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, true}, {-1, true}};
  for (const auto& c : cases) {
    // Named copies: a lambda may not capture a structured binding before clang 16.
    const int stored = c.first;
    const bool expected = c.second;
    PlayerPrefs::SetInt("flagSensivitySetup", stored);
    int calls = 0;
    saver.Load<bool>("flag", [&](bool v) {
      ++calls;
      EXPECT_EQ(v, expected) << stored;
    });
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(PrefsSaverTest, AnEntryOfAnotherTypeIsNotLoaded) {
  // The entry is an integer, and although 7 could be converted to a float or to text, neither Load
  // does so; each logs one warning instead.
  PlayerPrefs::SetInt("sensivitySliderSensivitySetup", 7);
  bool called = false;
  saver.Load<float>("sensivitySlider", [&](float) { called = true; });
  saver.Load<std::string>("sensivitySlider", [&](const std::string&) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(log.Count(LogType::kWarning), 2u);
}

// The vector form is fixed, so a value saved under one locale loads under another.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(PrefsSaverTest, AVectorRoundTripsWhateverTheLocale) {
  // The locale takes ownership of the facet through its reference count, so the plain `new` needs
  // no matching delete.
  const std::locale comma(std::locale::classic(), new CommaDecimal);
  // Runs all four pairings of save and load locale. With the comma locale active, ordinary stream
  // formatting would write 0.25 as "0,25", while the stored text must stay "0.25:-3".
  for (const std::locale& saveLocale : {std::locale::classic(), comma}) {
    for (const std::locale& loadLocale : {std::locale::classic(), comma}) {
      std::locale::global(saveLocale);
      saver.Save("v", Vector2{0.25f, -3.0f});
      EXPECT_EQ(PlayerPrefs::GetString("vSensivitySetup"), "0.25:-3");
      std::locale::global(loadLocale);
      Vector2 loaded;
      saver.Load<Vector2>("v", [&](Vector2 v) { loaded = v; });
      EXPECT_EQ(loaded, (Vector2{0.25f, -3.0f}));
    }
  }
  // The global locale belongs to the whole process, so it is put back for the tests that run
  // afterwards.
  std::locale::global(std::locale::classic());
}

TEST_F(PrefsSaverTest, AStoredVectorTextIsSplitAtTheColon) {
  // An empty optional marks text that must be refused. Parts after the second are ignored, so
  // "1.5:2:9" still gives (1.5, 2), but a decimal comma, a missing colon or a part that is not a
  // number rejects the whole value.
  const std::pair<const char*, std::optional<Vector2>> cases[] = {
      {"1.5:2", Vector2{1.5f, 2.0f}},
      {"-1e-3:4.25", Vector2{-0.001f, 4.25f}},
      {"1.5:2:9", Vector2{1.5f, 2.0f}},
      {"1,5:2", std::nullopt},
      {"1.5", std::nullopt},
      {"", std::nullopt},
      {"a:b", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    PlayerPrefs::SetString("vSensivitySetup", text);
    // Clearing the log for each case makes the warning count below belong to this text alone: 0
    // when it loads, 1 when it is refused.
    log.Clear();
    std::optional<Vector2> loaded;
    saver.Load<Vector2>("v", [&](Vector2 v) { loaded = v; });
    EXPECT_EQ(loaded, expected) << text;
    EXPECT_EQ(log.Count(LogType::kWarning), expected ? 0u : 1u) << text;
  }
}

TEST_F(PrefsSaverTest, AMalformedRecordIsNotLoaded) {
  // This is valid JSON with the wrong type for `speed` and no `jumps`, so the failure comes from
  // converting to Tuning and not from parsing. It ends in a warning, not an exception.
  PlayerPrefs::SetString("recordSensivitySetup", R"({"speed": "fast"})");
  bool called = false;
  saver.Load<saver_test::Tuning>("record", [&](const saver_test::Tuning&) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(log.Count(LogType::kWarning), 1u);
}

template <class T>
void SaveOne(ISaver& saver) {
  // The second save is reached only if the first does not throw. It would overwrite the 5 planted
  // under "after" with 1, which the test checks at its end.
  saver.Save("bad", T{}).Save("after", 1);
}

template <class T>
void LoadOne(ISaver& saver, bool& called) {
  // The type of the first call's result depends on T, so `template` is needed for the compiler to
  // read `Load<int>` as a template call.
  saver.Load<T>("bad", [&](const T&) { called = true; }).template Load<int>("after", [&](int) {
    called = true;
  });
}

TEST_F(PrefsSaverTest, AnUnsupportedTypeThrowsWithItsFullNameAndWritesNothing) {
  // Loading throws only for a key the store holds (a missing key is checked first).
  PlayerPrefs::SetInt("badSensivitySetup", 1);
  // Function pointers to the instantiated helpers hide the type under test, so one loop can run
  // every unsupported type.
  struct Case {
    void (*save)(ISaver&);
    void (*load)(ISaver&, bool&);
    std::string name;
  };
  const Case cases[] = {
      {&SaveOne<double>, &LoadOne<double>, "double"},
      {&SaveOne<long>, &LoadOne<long>, "long"},
      {&SaveOne<saver_test::Colour>, &LoadOne<saver_test::Colour>, "saver_test::Colour"},
      {&SaveOne<engine::Vector3>, &LoadOne<engine::Vector3>, "engine::Vector3"},
      {&SaveOne<std::vector<int>>, &LoadOne<std::vector<int>>,
       "std::vector<int, std::allocator<int> >"},
  };
  PlayerPrefs::SetInt("afterSensivitySetup", 5);  // a Load that ran would call back
  for (const Case& c : cases) {
    try {
      // Reaching the line after the call means nothing was thrown; ADD_FAILURE records that and
      // lets the remaining types run.
      c.save(saver);
      ADD_FAILURE() << "no error for " << c.name;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "Unsupported data type for Prefs save: " + c.name);
    }
    bool called = false;
    try {
      c.load(saver, called);
      ADD_FAILURE() << "no error for " << c.name;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "Unsupported data type for Prefs load: " + c.name);
    }
    EXPECT_FALSE(called) << c.name;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("badSensivitySetup"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("afterSensivitySetup"), 5);
  // The planted entries were set straight on PlayerPrefs, which did not write the file, so no
  // flush and no file together show that the failed saves never got that far.
  EXPECT_EQ(flushes, 0);
  EXPECT_FALSE(std::filesystem::exists(File()));
}

template <class T>
bool LoadAbsent(ISaver& saver, bool& called) {
  // Gives back whether Load returned the same saver, so the caller can check that chaining
  // survives a missing key.
  ISaver& returned = saver.Load<T>("absent", [&](const T&) { called = true; });
  return &returned == &saver;
}

TEST_F(PrefsSaverTest, AKeyTheStoreDoesNotHoldLoadsNothingWhateverTheType) {
  struct Case {
    bool (*load)(ISaver&, bool&);
    std::string name;
  };
  // Mixes types the saver rejects with ones it supports: with no entry to read, both must behave
  // alike.
  const Case cases[] = {
      {&LoadAbsent<double>, "double"},
      {&LoadAbsent<long>, "long"},
      {&LoadAbsent<saver_test::Colour>, "saver_test::Colour"},
      {&LoadAbsent<std::vector<int>>, "std::vector<int>"},
      {&LoadAbsent<int>, "int"},
      {&LoadAbsent<std::string>, "std::string"},
      {&LoadAbsent<saver_test::Tuning>, "saver_test::Tuning"},
  };
  PlayerPrefs::SetInt("absent", 3);  // the bare local key is not the saver's composed key
  for (const Case& c : cases) {
    bool called = false;
    bool returnedTheSaver = false;
    EXPECT_NO_THROW(returnedTheSaver = c.load(saver, called)) << c.name;
    EXPECT_TRUE(returnedTheSaver) << c.name;
    EXPECT_FALSE(called) << c.name;
  }
  EXPECT_EQ(log.Count(LogType::kWarning) + log.Count(LogType::kError), 0u);
  EXPECT_FALSE(PlayerPrefs::HasKey("absentSensivitySetup"));
}

}  // namespace

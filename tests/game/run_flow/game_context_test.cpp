#include "game/context/game_context.h"

#include <gtest/gtest.h>

#include "game/localization/localization.h"
#include "game/run_flow/game_manager.h"

namespace {

// The members keep their names; the context still puts them back as a fresh process has them.
TEST(GameContext, PutsTheNamedStaticMembersBack) {
  GameContext::Process().ResetAll();
  const std::string language = Localization::CurrentLanguage;

  GameManager::isMarathonRun = true;
  Localization::DebugMode = true;
  Localization::DefaultLanguage = "German";
  Localization::CurrentLanguage = "French";
  Localization::CountryCode = "fr";
  GameContext::Process().ResetAll();

  EXPECT_FALSE(GameManager::isMarathonRun);
  EXPECT_FALSE(Localization::DebugMode);
  EXPECT_EQ(Localization::DefaultLanguage, "English");
  EXPECT_EQ(Localization::CurrentLanguage, language);
  EXPECT_EQ(Localization::CountryCode, "en");
}

}  // namespace

#include "game/shell/home.h"

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/tween/tween.h"
#include "game/localization/localization.h"
#include "game/run_flow/practice_lap.h"

void Home::Awake() {
  Localization::AddTSV(kLocalizationResource);
  _textHeadphones->SetText(Localization::KeyValue("use_headphones"));
  _textPlay->SetText(Localization::KeyValue("btn_play"));
}

void Home::Start() {
  // Back on the title screen a practice lap is over, unless one was asked for on the way in.
  PracticeLap::OnTitleScreen();
  // The heading and the goal in bold, then the two rules as bullets under it.
  std::string tutorial = "<b>";
  tutorial += Localization::KeyValue("tutorial_1");
  tutorial += "\n\n\u25BA ";
  tutorial += Localization::KeyValue("tutorial_2");
  tutorial += "</b>\n\n\t<b>\u25CF</b> ";
  tutorial += Localization::KeyValue("tutorial_3");
  tutorial += "\n\t<b>\u25CF</b> ";
  tutorial += Localization::KeyValue("tutorial_4");
  _textTutorial->SetText(std::move(tutorial));

  engine::Transform& card = _tutorial->transform();
  card.SetLocalScale(engine::Vector3::Zero());
  engine::Tween::Scale(card, engine::Vector3::One(), kPopInDuration)
      .SetEase(engine::Ease::kOutBack, kPopInOvershoot);
}

void Home::OnClickPlay() {
  engine::SceneManager::LoadScene(kGameScene);
}

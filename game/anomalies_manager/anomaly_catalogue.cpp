// The anomaly catalogue: one row per anomaly, with the switch operations that make and undo it.
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "engine/core/debug.h"
#include "engine/media/animator.h"
#include "engine/physics/collider.h"
#include "game/anomalies/big_hand_dryer.h"
#include "game/anomalies/big_toilet_papers.h"
#include "game/anomalies/coin_in_urinal.h"
#include "game/anomalies/diarrhea.h"
#include "game/anomalies/fire_sprinkler_system.h"
#include "game/anomalies/infinite_pee.h"
#include "game/anomalies/npc_hidden.h"
#include "game/anomalies/pt_door.h"
#include "game/anomalies/skibidi_toilet.h"
#include "game/anomalies/tralalero_tralala.h"
#include "game/anomalies/trashes.h"
#include "game/anomalies_manager/anomalies_manager.h"
#include "game/flamethrower/flamethrower.h"
#include "game/localization/localization.h"

namespace {

// The explicit std::string is needed because a string literal and a string_view cannot be joined
// with + directly. Callers pass only the field or object concerned, and the prefix shows which
// class reported it.
void LogMissing(std::string_view what) {
  engine::Debug::LogError("AnomaliesManager: " + std::string(what));
}

}  // namespace

// A row goes on past an unset reference, so that one slip in the scene costs one logged error
// and not the rest of the room's reset.
void AnomaliesManager::SetActive(const engine::Ref<engine::GameObject>& object, bool active,
                                 std::string_view field) {
  // The `field` text serves only the error message; the object itself comes from `object`. Setting
  // a state the object already has is an ordinary case here, because switch-offs also run for
  // anomalies that are off.
  if (engine::GameObject* target = Checked(object, field)) target->SetActive(active);
}

// This template and PropOn are defined in this .cpp and not in the header, so they can be used
// only here. A call from another source file would compile against the declaration and then fail
// to link, unless the definitions move to the header.
template <class T>
T* AnomaliesManager::Checked(const engine::Ref<T>& reference, std::string_view field) const {
  T* target = reference.Get();
  // Logs on each call and remembers nothing, so a row that looks up the same unset field twice
  // reports it twice. The switch-off of Diarrhea, for example, goes through SetActive and then
  // PropOn, and gives "_diarrhea is not set" two times.
  if (!target) LogMissing(std::string(field) + " is not set");
  return target;
}

// The component of type T on a referenced object.
template <class T>
T* AnomaliesManager::PropOn(const engine::Ref<engine::GameObject>& object,
                            std::string_view field) const {
  // Two different slips give two different messages: an unset reference is reported by Checked as
  // "is not set", while an object that is there without its component is reported below as "lacks
  // its" and the type. Either way the caller gets null and has to test for it.
  engine::GameObject* target = Checked(object, field);
  if (!target) return nullptr;
  // T appears only in the return type, so callers have to name it, as in PropOn<PTDoor>(...). The
  // component is looked up afresh at every call and not kept.
  T* found = target->GetComponent<T>();
  if (!found) LogMissing(std::string(field) + " lacks its " + engine::TypeName(typeid(T)));
  return found;
}

void AnomaliesManager::SetMessage(std::string text) {
  // With no label set, the error is logged and the text is dropped. The string is taken by value
  // so that a freshly looked-up text can be moved on to the label.
  if (engine::TextLabel* label = Checked(_bigMessage, "_bigMessage"))
    label->SetText(std::move(text));
}

namespace {

// Used by the switch-offs of Trashes and SkibidiToilet to make the trigger volume ready for the
// next switch-on, whatever state the last run left it in. Their switch-ons do not touch the
// collider, so leaving this out of a reset would carry a disabled collider over to the next run.
void EnableCollider(engine::GameObject& object) {
  if (auto* collider = object.GetComponent<engine::Collider>()) {
    collider->SetEnabled(true);
  } else {
    // Names the object and not the manager's field, since only the object is known at this point.
    LogMissing("\"" + object.Name() + "\" has no collider to enable");
  }
}

void EnableAnimator(engine::GameObject& object) {
  // Unlike EnableCollider, an object without an animator is passed over without a log entry.
  if (auto* animator = object.GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

}  // namespace

namespace {

using Rows = std::array<AnomalyRow, kAnomalyTypeCount + kAnomaliesWithoutMember>;

// A row without a name or an operation, a difficulty off the scale or a name twice fails the
// build.
constexpr bool Complete(const Rows& rows) {
  // Written as plain loops over constant data so that the compiler can run it inside the
  // static_assert below. It costs nothing when the game runs.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const AnomalyRow& row = rows[i];
    // This also catches a table that is too short. The array's size is fixed by the two counts, so
    // a member added without its row leaves a value-initialised last row, whose empty name ends up
    // here. A row too many does not compile in the first place.
    if (row.name.empty() || !row.switchOn || !row.switchOff) return false;
    // kNotPooled is the lower bound, so a row that is kept out of the lottery passes, while a
    // difficulty of 11 stops the build.
    if (row.difficulty < AnomalyRow::kNotPooled || row.difficulty > 10) return false;
    // Each row is compared only with the rows before it, which covers every pair once: row 0 has
    // nothing to compare with, and row 2 is checked against rows 0 and 1. Names have to be unique
    // because anomalies are found and switched by name.
    for (std::size_t j = 0; j < i; ++j) {
      if (rows[j].name == row.name) return false;
    }
  }
  return true;
}

}  // namespace

// The operations are lambdas inside a member function, which lets them call private helpers such
// as SetActive and Checked. They capture nothing and get the manager as `m`, so one table serves
// every manager and a row must keep its state in the manager or in the props, not in itself.
std::span<const AnomalyRow> AnomaliesManager::Catalogue() {
  using M = AnomaliesManager;
  constexpr int kNotPooled = AnomalyRow::kNotPooled;
  // Static because the returned span only points at the rows; a local array would be gone when the
  // function returns.
  static constexpr Rows kRows{{
      {"Arrows", 1, "",
       [](M& m) {
         engine::Debug::Log("Arrows Anomaly triggered");
         m.SetActive(m._arrows, true, "_arrows");
       },
       [](M& m) { m.SetActive(m._arrows, false, "_arrows"); }},
      {"DoublePoo", 1, "FartTrigger",
       [](M& m) {
         engine::Debug::Log("Double Poo Anomaly triggered");
         // The loop holds pointers to the two references, so neither is copied, and comparing the
         // pointer with &m._poo01 picks the field name for the log. If one object is unset, the
         // other is still shown.
         for (const auto* poo : {&m._poo01, &m._poo02}) {
           if (engine::GameObject* object =
                   m.Checked(*poo, poo == &m._poo01 ? "_poo01" : "_poo02")) {
             object->SetActive(true);
             // The animator is enabled at every switch-on, while the switch-off only hides the
             // objects and leaves the animators as they are.
             EnableAnimator(*object);
           }
         }
       },
       [](M& m) {
         m.SetActive(m._poo01, false, "_poo01");
         m.SetActive(m._poo02, false, "_poo02");
       }},
      {"Flamethrower", 1, "FlamethrowerTrigger",
       [](M& m) {
         engine::Debug::Log("Flamethrower Anomaly triggered");
         // Only the prop's own operation is called. The row does not show or hide the prop's
         // object, so whatever is to be seen has to come from Activate and go with Reset.
         if (Flamethrower* prop = m.Checked(m._flamethrower, "_flamethrower")) prop->Activate();
       },
       [](M& m) {
         if (Flamethrower* prop = m.Checked(m._flamethrower, "_flamethrower")) prop->Reset();
       }},
      {"Trashes", 1, "TrashesTrigger",
       [](M& m) {
         engine::Debug::Log("Trashes Anomaly triggered");
         if (Trashes* prop = m.Checked(m._trashes, "_trashes")) prop->gameObject().SetActive(true);
       },
       [](M& m) {
         Trashes* prop = m.Checked(m._trashes, "_trashes");
         // The three steps below all need the prop, so the row ends here when it is unset; Checked
         // has already logged it.
         if (!prop) return;
         prop->gameObject().SetActive(false);
         EnableCollider(prop->gameObject());
         // Runs with the object already hidden, so Clean must not depend on its object being
         // active.
         prop->Clean();
       }},
      // The arrays are walked over the shortest of the three, so a short material list in the
      // scene costs the missing looks and nothing else.
      {"SquidGame", 1, "",
       [](M& m) {
         engine::Debug::Log("Squid Game Anomaly triggered.");
         // The bound pairs the meshes with the materials of this look. With 4 meshes and 3
         // materials n is 3: meshes 0 to 2 change and mesh 3 keeps the material it has. With an
         // empty list the loop does nothing and only the sound is switched.
         const std::size_t n = std::min(m._npcMeshRenderer.size(), m._squidGameMaterials.size());
         for (std::size_t i = 0; i < n; ++i) {
           // Read with Get and not Checked, so an unset mesh is skipped without a log entry and
           // the later indices still match their materials.
           if (auto* renderer = m._npcMeshRenderer[i].Get())
             renderer->SetSharedMaterial(m._squidGameMaterials[i]);
         }
         if (engine::AudioSource* kazoo = m.Checked(m._squidGameKazoo, "_squidGameKazoo")) {
           // The row makes the source's object active and does not call a play operation itself.
           kazoo->gameObject().SetActive(true);
         }
       },
       [](M& m) {
         const std::size_t n = std::min(m._npcMeshRenderer.size(), m._npcMaterials.size());
         for (std::size_t i = 0; i < n; ++i) {
           if (auto* renderer = m._npcMeshRenderer[i].Get())
             renderer->SetSharedMaterial(m._npcMaterials[i]);
         }
         if (engine::AudioSource* kazoo = m.Checked(m._squidGameKazoo, "_squidGameKazoo")) {
           kazoo->gameObject().SetActive(false);
           // Stopped explicitly as well as hidden, so the switch-off does not rest on the object's
           // state alone.
           kazoo->Stop();
         }
       }},
      {"PenisArrows", 1, "",
       [](M& m) {
         engine::Debug::Log("Penis Arrows Anomaly triggered");
         m.SetActive(m._penisArrows, true, "_penisArrows");
       },
       [](M& m) { m.SetActive(m._penisArrows, false, "_penisArrows"); }},
      {"SecurityCamera", 2, "",
       [](M& m) {
         engine::Debug::Log("Security Camera Anomaly triggered");
         m.SetActive(m._securityCamera, true, "_securityCamera");
         // Only the renderer is switched off. The head's object stays active, and so does anything
         // else it carries.
         if (auto* head = m.Checked(m._npcHead, "_npcHead")) head->SetEnabled(false);
       },
       [](M& m) {
         m.SetActive(m._securityCamera, false, "_securityCamera");
         if (auto* head = m.Checked(m._npcHead, "_npcHead")) head->SetEnabled(true);
       }},
      {"SkibidiToilet", 2, "SkibidiToiletTrigger",
       [](M& m) {
         engine::Debug::Log("Skibidi Toilet Anomaly triggered");
         m.SetActive(m._skibidiToilet, true, "_skibidiToilet");
       },
       [](M& m) {
         engine::GameObject* object = m.Checked(m._skibidiToilet, "_skibidiToilet");
         // Nothing below can work without the object. Leaving here also keeps PropOn from logging
         // the same unset field a second time.
         if (!object) return;
         EnableCollider(*object);
         object->SetActive(false);
         // PropOn looks the object up again through the field, now for its component. Stop runs
         // after the object is hidden, also when the toilet was never switched on.
         if (auto* prop = m.PropOn<SkibidiToilet>(m._skibidiToilet, "_skibidiToilet")) prop->Stop();
       }},
      // The spawning prop's object stays off; only its copy is shown.
      {"NPCHidden", 3, "NPCHiddenTrigger",
       [](M& m) {
         if (auto* prop = m.PropOn<NPCHidden>(m._npcHidden, "_npcHidden")) prop->CreateInstance();
       },
       [](M& m) {
         // The switch-on never shows this object, so this step only makes sure that it is off;
         // removing the spawned character is left to Reset.
         m.SetActive(m._npcHidden, false, "_npcHidden");
         if (auto* prop = m.PropOn<NPCHidden>(m._npcHidden, "_npcHidden")) prop->Reset();
       }},
      {"ToiletSuctionCup", 3, "",
       [](M& m) {
         engine::Debug::Log("Toilet Suction Cup Anomaly triggered");
         m.SetActive(m._toiletSuctionCup, true, "_toiletSuctionCup");
       },
       [](M& m) { m.SetActive(m._toiletSuctionCup, false, "_toiletSuctionCup"); }},
      {"MessageNoAnomaly", 3, "",
       [](M& m) {
         engine::Debug::Log("No Anomaly Message triggered");
         // The message rows share one label, so the last one switched on is the one shown, and the
         // switch-off of any of them puts "message_default" back. The text is looked up at each
         // switch and not stored in the table.
         m.SetMessage(Localization::KeyValue("message_2", "No anomaly detected. Please proceed."));
       },
       [](M& m) { m.SetMessage(Localization::KeyValue("message_default")); }},
      {"MessageDryYourHands", 3, "",
       [](M& m) {
         engine::Debug::Log("Dry Your Hands Anomaly triggered");
         m.SetMessage(
             Localization::KeyValue("message_1", "Please dry your hands with your dignity."));
       },
       [](M& m) { m.SetMessage(Localization::KeyValue("message_default")); }},
      {"Diarrhea", 3, "DiarrheaTrigger",
       [](M& m) {
         engine::Debug::Log("Diarrhea Anomaly triggered");
         m.SetActive(m._diarrhea, true, "_diarrhea");
       },
       [](M& m) {
         m.SetActive(m._diarrhea, false, "_diarrhea");
         // Hiding the object comes first and does not replace this call: the prop is told to stop
         // even if it was never shown.
         if (auto* prop = m.PropOn<Diarrhea>(m._diarrhea, "_diarrhea")) prop->StopDiarrhea();
       }},
      {"Ad01", 3, "",
       [](M& m) {
         engine::Debug::Log("Ad 01 Anomaly triggered");
         // The normal look is held in its own field and is not read from the renderer here. A
         // second switch-on therefore cannot overwrite it, and the switch-off can run for an ad
         // that was never changed.
         if (auto* ad = m.Checked(m._ad01, "_ad01")) ad->SetSharedMaterial(m._anomalyAdMaterial01);
       },
       [](M& m) {
         if (auto* ad = m.Checked(m._ad01, "_ad01")) ad->SetSharedMaterial(m._originalAdMaterial01);
       }},
      {"Ad02", 3, "",
       [](M& m) {
         engine::Debug::Log("Ad 02 Anomaly triggered");
         if (auto* ad = m.Checked(m._ad02, "_ad02")) ad->SetSharedMaterial(m._anomalyAdMaterial02);
       },
       [](M& m) {
         if (auto* ad = m.Checked(m._ad02, "_ad02")) ad->SetSharedMaterial(m._originalAdMaterial02);
       }},
      {"Ad03", 3, "",
       [](M& m) {
         engine::Debug::Log("Ad 03 Anomaly triggered");
         if (auto* ad = m.Checked(m._ad03, "_ad03")) ad->SetSharedMaterial(m._anomalyAdMaterial03);
       },
       [](M& m) {
         if (auto* ad = m.Checked(m._ad03, "_ad03")) ad->SetSharedMaterial(m._originalAdMaterial03);
       }},
      {"CoinInUrinal", 4, "CoinInUrinalTrigger",
       [](M& m) {
         engine::Debug::Log("Coin in Urinal Anomaly triggered");
         if (CoinInUrinal* prop = m.Checked(m._coinInUrinal, "_coinInUrinal")) {
           prop->gameObject().SetActive(true);
           // Init runs at every switch-on, after the object is active, and Reset is its
           // counterpart in the switch-off. Code added to Init has to bear being run again in the
           // same scene.
           prop->Init();
         }
       },
       [](M& m) {
         if (CoinInUrinal* prop = m.Checked(m._coinInUrinal, "_coinInUrinal")) {
           prop->gameObject().SetActive(false);
           prop->Reset();
         }
       }},
      {"ToiletPaperOnNPC", 5, "",
       [](M& m) {
         engine::Debug::Log("Toilet Paper On NPC Anomaly triggered");
         m.SetActive(m._toiletPaperOnNPC, true, "_toiletPaperOnNPC");
       },
       [](M& m) { m.SetActive(m._toiletPaperOnNPC, false, "_toiletPaperOnNPC"); }},
      {"QRCode", 5, "",
       [](M& m) {
         engine::Debug::Log("QR Code Anomaly triggered");
         m.SetActive(m._qrCode, true, "_qrCode");
       },
       [](M& m) { m.SetActive(m._qrCode, false, "_qrCode"); }},
      {"HeadInToilet", 5, "",
       [](M& m) {
         engine::Debug::Log("Head in Toilet Anomaly triggered");
         m.SetActive(m._headInToiet, true, "_headInToiet");
       },
       [](M& m) { m.SetActive(m._headInToiet, false, "_headInToiet"); }},
      {"InfinitePee", 5, "",
       [](M& m) {
         engine::Debug::Log("Infinite Pee Anomaly triggered");
         m.SetActive(m._infinitePee, true, "_infinitePee");
       },
       [](M& m) {
         m.SetActive(m._infinitePee, false, "_infinitePee");
         // Needs the object's InfinitePee component. If that is missing, the object is still
         // hidden by the line above and the error is logged.
         if (auto* prop = m.PropOn<InfinitePee>(m._infinitePee, "_infinitePee"))
           prop->DisableInfinitePee();
       }},
      // The one row that resets its prop before hiding it.
      {"FireSprinklerSystem", 5, "FireSprinklerSystemTrigger",
       [](M& m) {
         engine::Debug::Log("Fire Sprinkler System Anomaly triggered");
         if (FireSprinklerSystem* prop =
                 m.Checked(m._fireSprinklerSystem, "_fireSprinklerSystem")) {
           prop->gameObject().SetActive(true);
           prop->Init();
         }
       },
       [](M& m) {
         if (FireSprinklerSystem* prop =
                 m.Checked(m._fireSprinklerSystem, "_fireSprinklerSystem")) {
           prop->Reset();
           prop->gameObject().SetActive(false);
         }
       }},
      {"CloneInToilet", 6, "",
       [](M& m) {
         engine::Debug::Log("Clone in Toilet Anomaly triggered");
         m.SetActive(m._npcClone1, true, "_npcClone1");
         m.SetActive(m._npcClone2, true, "_npcClone2");
         // The one step of this row that runs the other way round: switching on hides this object
         // while the two clones appear, and switching off shows it again. The switch-off shows it
         // even if the clones were never on.
         m.SetActive(m._npcPee, false, "_npcPee");
       },
       [](M& m) {
         m.SetActive(m._npcClone1, false, "_npcClone1");
         m.SetActive(m._npcClone2, false, "_npcClone2");
         m.SetActive(m._npcPee, true, "_npcPee");
       }},
      {"ToiletPanel", 6, "",
       [](M& m) {
         engine::Debug::Log("Toilet Panel Anomaly triggered");
         m.SetActive(m._toiletPanel, true, "_toiletPanel");
       },
       [](M& m) { m.SetActive(m._toiletPanel, false, "_toiletPanel"); }},
      {"BigHandDryer", 6, "BigHandDryerTrigger",
       [](M& m) {
         engine::Debug::Log("Big Hand Dryer Anomaly triggered");
         if (BigHandDryer* prop = m.Checked(m._bigHandDryer, "_bigHandDryer")) {
           // Visibility is all this row changes; no operation of the prop is called in either
           // direction.
           prop->gameObject().SetActive(true);
         }
       },
       [](M& m) {
         if (BigHandDryer* prop = m.Checked(m._bigHandDryer, "_bigHandDryer")) {
           prop->gameObject().SetActive(false);
         }
       }},
      {"BigToiletPapers", 6, "BigToiletPapersTrigger",
       [](M& m) {
         engine::Debug::Log("Big Toilet Papers Anomaly triggered");
         if (BigToiletPapers* prop = m.Checked(m._bigToiletPapers, "_bigToiletPapers")) {
           prop->gameObject().SetActive(true);
           prop->Init();
         }
       },
       [](M& m) {
         if (BigToiletPapers* prop = m.Checked(m._bigToiletPapers, "_bigToiletPapers")) {
           prop->gameObject().SetActive(false);
           // Called after hiding, and also in a reset without a switch-on before it, so Clean has
           // to cope with a prop on which Init has not run.
           prop->Clean();
         }
       }},
      {"PTDoor", 6, "PTDoorTrigger",
       [](M& m) {
         engine::Debug::Log("PT Door Anomaly triggered");
         m.SetActive(m._ptDoor, true, "_ptDoor");
         // The door's object is made active first and only then told to start; the switch-off
         // likewise hides it before Reset.
         if (auto* prop = m.PropOn<PTDoor>(m._ptDoor, "_ptDoor")) prop->Activate();
       },
       [](M& m) {
         m.SetActive(m._ptDoor, false, "_ptDoor");
         if (auto* prop = m.PropOn<PTDoor>(m._ptDoor, "_ptDoor")) prop->Reset();
       }},
      {"PooInMirror", kNotPooled, "",
       [](M& m) {
         engine::Debug::Log("Poo In Mirror Anomaly triggered");
         // The mirror belongs to the anomaly as much as what is in it: the switch-off hides both,
         // so the normal room has neither. With kNotPooled the row can be switched on by name but
         // is not drawn.
         m.SetActive(m._mirror, true, "_mirror");
         m.SetActive(m._pooInMirror, true, "_pooInMirror");
       },
       [](M& m) {
         m.SetActive(m._mirror, false, "_mirror");
         m.SetActive(m._pooInMirror, false, "_pooInMirror");
       }},
      // Only the prop's shark is shown; the prop's own object stays as it is.
      {"TralaleroTralala", 7, "TralaleroTralalaTrigger",
       [](M& m) {
         engine::Debug::Log("Tralalero Tralala Anomaly triggered");
         if (auto* prop = m.PropOn<TralaleroTralala>(m._tralaleroTralala, "_tralaleroTralala")) {
           prop->Activate();
         }
       },
       [](M& m) {
         if (auto* prop = m.PropOn<TralaleroTralala>(m._tralaleroTralala, "_tralaleroTralala"))
           prop->Reset();
       }},
      {"Soap", 8, "SoapTrigger",
       [](M& m) {
         engine::Debug::Log("Soap Anomaly triggered");
         // The two objects are switched separately, so an unset one is logged and the other still
         // changes.
         m.SetActive(m._soap, true, "_soap");
         m.SetActive(m._soapDrop, true, "_soapDrop");
       },
       [](M& m) {
         m.SetActive(m._soap, false, "_soap");
         m.SetActive(m._soapDrop, false, "_soapDrop");
       }},
      {"PooInUrinal", 8, "",
       [](M& m) {
         engine::Debug::Log("Poo in Urinal Anomaly triggered");
         m.SetActive(m._pooInUrinal, true, "_pooInUrinal");
       },
       [](M& m) { m.SetActive(m._pooInUrinal, false, "_pooInUrinal"); }},
      {"TungTungTungSahur", 8, "TungTungTungSahurTrigger",
       [](M& m) {
         engine::Debug::Log("TungTungTungSahur Anomaly triggered");
         m.SetActive(m._tungTungTungSahur, true, "_tungTungTungSahur");
       },
       [](M& m) { m.SetActive(m._tungTungTungSahur, false, "_tungTungTungSahur"); }},
      {"HoleInToilet", 8, "",
       [](M& m) {
         engine::Debug::Log("Hole In Toilet Anomaly triggered");
         m.SetActive(m._holeInToilet, true, "_holeInToilet");
       },
       [](M& m) { m.SetActive(m._holeInToilet, false, "_holeInToilet"); }},
      {"PooOnSwitch", 8, "",
       [](M& m) {
         engine::Debug::Log("Poo on Switch Anomaly triggered");
         m.SetActive(m._pooOnSwitch, true, "_pooOnSwitch");
       },
       [](M& m) { m.SetActive(m._pooOnSwitch, false, "_pooOnSwitch"); }},
      {"MiddleFinger", 8, "MiddleFingerTrigger",
       [](M& m) {
         engine::Debug::Log("Middle Finger Anomaly triggered");
         m.SetActive(m._middleFinger, true, "_middleFinger");
       },
       [](M& m) { m.SetActive(m._middleFinger, false, "_middleFinger"); }},
      // The two without a member.
      {"MessageGreatGame", kNotPooled, "",
       [](M& m) {
         engine::Debug::Log("Great Game Message triggered");
         m.SetMessage(Localization::KeyValue("message_3", "Hey you! Rate this awesome game 5/5!"));
       },
       [](M& m) { m.SetMessage(Localization::KeyValue("message_default")); }},
      {"NpcPee", kNotPooled, "",
       [](M& m) {
         engine::Debug::Log("NPC Pee Anomaly triggered");
         m.SetActive(m._npcPee, true, "_npcPee");
       },
       [](M& m) { m.SetActive(m._npcPee, false, "_npcPee"); }},
  }};
  // The order of the rows is not part of this check. Catalogue promises the members in value order
  // with the two extra rows last, so a new row has to go in at its member's place.
  static_assert(Complete(kRows), "every row needs its name, both operations and a difficulty");
  // The array turns into a span without copying. The rows live as long as the program, so callers
  // may keep the span or pointers into it.
  return kRows;
}

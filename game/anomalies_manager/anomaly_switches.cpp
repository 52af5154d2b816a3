/*
 * Holds the switch-on and switch-off operation of each anomaly, together with the table that finds
 * them by message name. A message reaches ReceiveMessage, which invokes the matching table entry,
 * and that method shows, hides or re-dresses scene objects through the references set by the
 * scene. Lookups go mostly through Checked and PropOn, which log an unset reference or a missing
 * component and return null, so one gap does not stop a row. The start-up reset runs the
 * switch-offs of pooled anomalies before anything was triggered, so a switch-off must not depend
 * on an earlier switch-on.
 */
#include <algorithm>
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

// The two table entries of anomaly N, named exactly as TriggerAnomaly and ResetAnomaly build
// them: RESTROOM_SWITCH_PAIR(Arrows) lists AnomalyArrows and ResetAnomalyArrows.
#define RESTROOM_SWITCH_PAIR(N)                  \
  {"Anomaly" #N, &AnomaliesManager::Anomaly##N}, \
      {"ResetAnomaly" #N, &AnomaliesManager::ResetAnomaly##N},

// The 37 names of the list expand to 74 entries. As the initializer of a static member, it may
// take the addresses of the private switch methods. A new name in the list needs both methods
// defined, or the build fails.
const engine::MessageTable<AnomaliesManager> AnomaliesManager::kSwitchOperations{
    RESTROOM_ANOMALY_SWITCHES(RESTROOM_SWITCH_PAIR)};

#undef RESTROOM_SWITCH_PAIR

// Reads the names from the dispatch table itself, so the result follows the operations
// ReceiveMessage can run without a second list to maintain.
std::vector<std::string_view> AnomaliesManager::SwitchOperationNames() {
  std::vector<std::string_view> names;
  for (const auto& entry : kSwitchOperations.Entries()) names.push_back(entry.name);
  return names;
}

namespace {

// Shared by Checked, PropOn and EnableCollider. It only reports; the caller decides how to go on,
// and the prefix points to the manager whose scene references need attention.
void LogMissing(std::string_view what) {
  engine::Debug::LogError("AnomaliesManager: " + std::string(what));
}

}  // namespace

// A row goes on past an unset reference, so that one slip in the scene costs one logged error
// and not the rest of the room's reset.
void AnomaliesManager::SetActive(const engine::Ref<engine::GameObject>& object, bool active,
                                 std::string_view field) {
  if (engine::GameObject* target = Checked(object, field)) target->SetActive(active);
}

// Callers test the result in an if and skip that single step on null, as the error is already
// logged here. The template body lives in this source file, so other source files cannot
// instantiate it for further types.
template <class T>
T* AnomaliesManager::Checked(const engine::Ref<T>& reference, std::string_view field) const {
  T* target = reference.Get();
  if (!target) LogMissing(std::string(field) + " is not set");
  return target;
}

// The component of type T on a referenced object.
template <class T>
T* AnomaliesManager::PropOn(const engine::Ref<engine::GameObject>& object,
                            std::string_view field) const {
  // Two things can be absent, the object and the component on it, and each gets its own message.
  // When the object is unset, Checked has logged it, so the null return below adds nothing.
  engine::GameObject* target = Checked(object, field);
  if (!target) return nullptr;
  // The component is fetched on every call and not cached. Several switch-offs come here after
  // hiding the object, so the lookup has to work on an inactive one.
  T* found = target->GetComponent<T>();
  if (!found) LogMissing(std::string(field) + " lacks its " + engine::TypeName(typeid(T)));
  return found;
}

// The three message anomalies share this one label, so the latest write wins, whichever anomaly it
// came from.
void AnomaliesManager::SetMessage(std::string text) {
  if (engine::TextLabel* label = Checked(_bigMessage, "_bigMessage"))
    label->SetText(std::move(text));
}

namespace {

// Used by the switch-offs of Trashes and SkibidiToilet, so that the next showing starts with an
// enabled collider whatever happened to it in between. A missing collider is logged, because these
// objects are expected to carry one.
void EnableCollider(engine::GameObject& object) {
  if (auto* collider = object.GetComponent<engine::Collider>()) {
    collider->SetEnabled(true);
  } else {
    LogMissing("\"" + object.Name() + "\" has no collider to enable");
  }
}

// Unlike EnableCollider, this passes over a missing component without a log entry.
void EnableAnimator(engine::GameObject& object) {
  if (auto* animator = object.GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

}  // namespace

// --- Arrows

void AnomaliesManager::AnomalyArrows() {
  engine::Debug::Log("Arrows Anomaly triggered");
  // The plain form of a row: one object is shown here and hidden by the switch-off. The last
  // argument is only the field name for the error log and has to be kept in step with the field by
  // hand.
  SetActive(_arrows, true, "_arrows");
}

void AnomaliesManager::ResetAnomalyArrows() {
  SetActive(_arrows, false, "_arrows");
}

// --- DoublePoo

void AnomaliesManager::AnomalyDoublePoo() {
  engine::Debug::Log("Double Poo Anomaly triggered");
  // Iterates over the addresses of the two references, so that comparing the address can choose
  // the field name for the log. If _poo01 is unset, _poo02 is still shown.
  for (const auto* poo : {&_poo01, &_poo02}) {
    if (engine::GameObject* object = Checked(*poo, poo == &_poo01 ? "_poo01" : "_poo02")) {
      object->SetActive(true);
      EnableAnimator(*object);
    }
  }
}

void AnomaliesManager::ResetAnomalyDoublePoo() {
  // The animators stay enabled; hiding the objects is all that is undone here.
  SetActive(_poo01, false, "_poo01");
  SetActive(_poo02, false, "_poo02");
}

// --- Flamethrower

void AnomaliesManager::AnomalyFlamethrower() {
  engine::Debug::Log("Flamethrower Anomaly triggered");
  // The prop is driven only through its own Activate and Reset. This row never changes whether its
  // object is active.
  if (Flamethrower* prop = Checked(_flamethrower, "_flamethrower")) prop->Activate();
}

void AnomaliesManager::ResetAnomalyFlamethrower() {
  if (Flamethrower* prop = Checked(_flamethrower, "_flamethrower")) prop->Reset();
}

// --- Trashes

void AnomaliesManager::AnomalyTrashes() {
  engine::Debug::Log("Trashes Anomaly triggered");
  // The reference is to the component, so the object to show is reached through gameObject().
  if (Trashes* prop = Checked(_trashes, "_trashes")) prop->gameObject().SetActive(true);
}

void AnomaliesManager::ResetAnomalyTrashes() {
  Trashes* prop = Checked(_trashes, "_trashes");
  if (!prop) return;
  // The object is hidden first, so the collider is enabled and Clean runs while it is inactive.
  // Clean is also called when the anomaly was never on, because the start-up reset comes through
  // here.
  prop->gameObject().SetActive(false);
  EnableCollider(prop->gameObject());
  prop->Clean();
}

// --- SquidGame: the arrays are walked over the shortest of the three, so a short material list
// in the scene costs the missing looks and nothing else.

void AnomaliesManager::AnomalySquidGame() {
  engine::Debug::Log("Squid Game Anomaly triggered.");
  // Mesh i gets material i. With four meshes and three squid-game materials n is 3, and the fourth
  // mesh keeps its look.
  const std::size_t n = std::min(_npcMeshRenderer.size(), _squidGameMaterials.size());
  for (std::size_t i = 0; i < n; ++i) {
    // An unset mesh is skipped without a log entry, and the index still advances, so the later
    // meshes keep their own materials.
    if (auto* renderer = _npcMeshRenderer[i].Get())
      renderer->SetSharedMaterial(_squidGameMaterials[i]);
  }
  if (engine::AudioSource* kazoo = Checked(_squidGameKazoo, "_squidGameKazoo")) {
    // Only the object is activated; no play call is made here.
    kazoo->gameObject().SetActive(true);
  }
}

void AnomaliesManager::ResetAnomalySquidGame() {
  // This bound comes from the normal materials, not from the list used when switching on. That
  // list needs an entry for each mesh the switch-on can change, or such a mesh keeps its
  // squid-game look.
  const std::size_t n = std::min(_npcMeshRenderer.size(), _npcMaterials.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (auto* renderer = _npcMeshRenderer[i].Get()) renderer->SetSharedMaterial(_npcMaterials[i]);
  }
  if (engine::AudioSource* kazoo = Checked(_squidGameKazoo, "_squidGameKazoo")) {
    kazoo->gameObject().SetActive(false);
    kazoo->Stop();
  }
}

// --- PenisArrows

void AnomaliesManager::AnomalyPenisArrows() {
  engine::Debug::Log("Penis Arrows Anomaly triggered");
  SetActive(_penisArrows, true, "_penisArrows");
}

void AnomaliesManager::ResetAnomalyPenisArrows() {
  SetActive(_penisArrows, false, "_penisArrows");
}

// --- SecurityCamera

void AnomaliesManager::AnomalySecurityCamera() {
  engine::Debug::Log("Security Camera Anomaly triggered");
  SetActive(_securityCamera, true, "_securityCamera");
  // Only the renderer of the head is disabled, so its object stays active. This step does not
  // depend on the camera, and an unset _securityCamera still leaves the head hidden.
  if (auto* head = Checked(_npcHead, "_npcHead")) head->SetEnabled(false);
}

void AnomaliesManager::ResetAnomalySecurityCamera() {
  SetActive(_securityCamera, false, "_securityCamera");
  if (auto* head = Checked(_npcHead, "_npcHead")) head->SetEnabled(true);
}

// --- SkibidiToilet

void AnomaliesManager::AnomalySkibidiToilet() {
  engine::Debug::Log("Skibidi Toilet Anomaly triggered");
  SetActive(_skibidiToilet, true, "_skibidiToilet");
}

void AnomaliesManager::ResetAnomalySkibidiToilet() {
  engine::GameObject* object = Checked(_skibidiToilet, "_skibidiToilet");
  // Leaving here avoids a second error for the same unset reference, which PropOn would log again
  // below.
  if (!object) return;
  // The collider is enabled before the object is hidden, and Stop runs after it, on an inactive
  // object.
  EnableCollider(*object);
  object->SetActive(false);
  if (auto* prop = PropOn<SkibidiToilet>(_skibidiToilet, "_skibidiToilet")) prop->Stop();
}

// --- NPCHidden: the spawning prop's object stays off; only its copy is shown.

void AnomaliesManager::AnomalyNPCHidden() {
  // The component is taken from an object that is kept inactive, and the row does not activate it.
  if (auto* prop = PropOn<NPCHidden>(_npcHidden, "_npcHidden")) prop->CreateInstance();
}

void AnomaliesManager::ResetAnomalyNPCHidden() {
  // The switch-on never shows this object, so hiding it matters only where something else left it
  // active, for instance the scene at start-up.
  SetActive(_npcHidden, false, "_npcHidden");
  if (auto* prop = PropOn<NPCHidden>(_npcHidden, "_npcHidden")) prop->Reset();
}

// --- ToiletSuctionCup

void AnomaliesManager::AnomalyToiletSuctionCup() {
  engine::Debug::Log("Toilet Suction Cup Anomaly triggered");
  SetActive(_toiletSuctionCup, true, "_toiletSuctionCup");
}

void AnomaliesManager::ResetAnomalyToiletSuctionCup() {
  SetActive(_toiletSuctionCup, false, "_toiletSuctionCup");
}

// --- The big message

void AnomaliesManager::AnomalyMessageNoAnomaly() {
  engine::Debug::Log("No Anomaly Message triggered");
  // The key numbers do not follow the order of the methods: this one uses message_2, the next
  // message_1. The text is looked up when the switch runs, and the label keeps it until the next
  // SetMessage.
  SetMessage(Localization::KeyValue("message_2", "No anomaly detected. Please proceed."));
}

void AnomaliesManager::ResetAnomalyMessageNoAnomaly() {
  // All message switch-offs write the same default text, so any of them also clears a message set
  // by another. The start-up reset runs this twice, once for each pooled message, with the same
  // result.
  SetMessage(Localization::KeyValue("message_default"));
}

void AnomaliesManager::AnomalyMessageDryYourHands() {
  engine::Debug::Log("Dry Your Hands Anomaly triggered");
  SetMessage(Localization::KeyValue("message_1", "Please dry your hands with your dignity."));
}

void AnomaliesManager::ResetAnomalyMessageDryYourHands() {
  SetMessage(Localization::KeyValue("message_default"));
}

// There is no AnomalyType member for this message, so the lottery cannot draw it and
// ResetAllAnomalies does not name it. It is reached by passing its name to TriggerAnomaly.
void AnomaliesManager::AnomalyMessageGreatGame() {
  engine::Debug::Log("Great Game Message triggered");
  SetMessage(Localization::KeyValue("message_3", "Hey you! Rate this awesome game 5/5!"));
}

void AnomaliesManager::ResetAnomalyMessageGreatGame() {
  SetMessage(Localization::KeyValue("message_default"));
}

// --- Diarrhea

void AnomaliesManager::AnomalyDiarrhea() {
  engine::Debug::Log("Diarrhea Anomaly triggered");
  // Showing the object is the only step here, whereas the switch-off below also has to call
  // StopDiarrhea on the component.
  SetActive(_diarrhea, true, "_diarrhea");
}

void AnomaliesManager::ResetAnomalyDiarrhea() {
  SetActive(_diarrhea, false, "_diarrhea");
  if (auto* prop = PropOn<Diarrhea>(_diarrhea, "_diarrhea")) prop->StopDiarrhea();
}

// --- The advertisements

void AnomaliesManager::AnomalyAd01() {
  engine::Debug::Log("Ad 01 Anomaly triggered");
  // The whole material is exchanged, so the switch-off only has to assign the original one. Each
  // of the three advertisements has its own renderer and pair of materials, which leaves them
  // independent of each other.
  if (auto* ad = Checked(_ad01, "_ad01")) ad->SetSharedMaterial(_anomalyAdMaterial01);
}

void AnomaliesManager::ResetAnomalyAd01() {
  if (auto* ad = Checked(_ad01, "_ad01")) ad->SetSharedMaterial(_originalAdMaterial01);
}

void AnomaliesManager::AnomalyAd02() {
  engine::Debug::Log("Ad 02 Anomaly triggered");
  if (auto* ad = Checked(_ad02, "_ad02")) ad->SetSharedMaterial(_anomalyAdMaterial02);
}

void AnomaliesManager::ResetAnomalyAd02() {
  if (auto* ad = Checked(_ad02, "_ad02")) ad->SetSharedMaterial(_originalAdMaterial02);
}

void AnomaliesManager::AnomalyAd03() {
  engine::Debug::Log("Ad 03 Anomaly triggered");
  if (auto* ad = Checked(_ad03, "_ad03")) ad->SetSharedMaterial(_anomalyAdMaterial03);
}

void AnomaliesManager::ResetAnomalyAd03() {
  if (auto* ad = Checked(_ad03, "_ad03")) ad->SetSharedMaterial(_originalAdMaterial03);
}

// --- CoinInUrinal

void AnomaliesManager::AnomalyCoinInUrinal() {
  engine::Debug::Log("Coin in Urinal Anomaly triggered");
  if (CoinInUrinal* prop = Checked(_coinInUrinal, "_coinInUrinal")) {
    // The object is active by the time Init runs. The switch-off keeps the same order, hiding
    // first and then calling Reset.
    prop->gameObject().SetActive(true);
    prop->Init();
  }
}

void AnomaliesManager::ResetAnomalyCoinInUrinal() {
  if (CoinInUrinal* prop = Checked(_coinInUrinal, "_coinInUrinal")) {
    prop->gameObject().SetActive(false);
    prop->Reset();
  }
}

// --- ToiletPaperOnNPC, QRCode, HeadInToilet

void AnomaliesManager::AnomalyToiletPaperOnNPC() {
  engine::Debug::Log("Toilet Paper On NPC Anomaly triggered");
  SetActive(_toiletPaperOnNPC, true, "_toiletPaperOnNPC");
}

void AnomaliesManager::ResetAnomalyToiletPaperOnNPC() {
  SetActive(_toiletPaperOnNPC, false, "_toiletPaperOnNPC");
}

void AnomaliesManager::AnomalyQRCode() {
  engine::Debug::Log("QR Code Anomaly triggered");
  SetActive(_qrCode, true, "_qrCode");
}

void AnomaliesManager::ResetAnomalyQRCode() {
  SetActive(_qrCode, false, "_qrCode");
}

void AnomaliesManager::AnomalyHeadInToilet() {
  engine::Debug::Log("Head in Toilet Anomaly triggered");
  // The logged name repeats the spelling of the field, so that a search for it from the error
  // finds the declaration.
  SetActive(_headInToiet, true, "_headInToiet");
}

void AnomaliesManager::ResetAnomalyHeadInToilet() {
  SetActive(_headInToiet, false, "_headInToiet");
}

// --- InfinitePee

void AnomaliesManager::AnomalyInfinitePee() {
  engine::Debug::Log("Infinite Pee Anomaly triggered");
  SetActive(_infinitePee, true, "_infinitePee");
}

void AnomaliesManager::ResetAnomalyInfinitePee() {
  // As with Diarrhea, the object is hidden first and its component is then told to stop, even if
  // the anomaly was not on.
  SetActive(_infinitePee, false, "_infinitePee");
  if (auto* prop = PropOn<InfinitePee>(_infinitePee, "_infinitePee")) prop->DisableInfinitePee();
}

// --- FireSprinklerSystem: the one row that resets its prop before hiding it.

void AnomaliesManager::AnomalyFireSprinklerSystem() {
  engine::Debug::Log("Fire Sprinkler System Anomaly triggered");
  if (FireSprinklerSystem* prop = Checked(_fireSprinklerSystem, "_fireSprinklerSystem")) {
    // Shown first, so Init works on an active object.
    prop->gameObject().SetActive(true);
    prop->Init();
  }
}

void AnomaliesManager::ResetAnomalyFireSprinklerSystem() {
  if (FireSprinklerSystem* prop = Checked(_fireSprinklerSystem, "_fireSprinklerSystem")) {
    // Reset runs here while the object is still active. Swapping the two steps would run it on an
    // inactive object, as the other rows do.
    prop->Reset();
    prop->gameObject().SetActive(false);
  }
}

// --- CloneInToilet

void AnomaliesManager::AnomalyCloneInToilet() {
  engine::Debug::Log("Clone in Toilet Anomaly triggered");
  SetActive(_npcClone1, true, "_npcClone1");
  SetActive(_npcClone2, true, "_npcClone2");
  // The clones take the place of _npcPee, so all three change together. A missing clone is logged
  // and _npcPee is hidden all the same.
  SetActive(_npcPee, false, "_npcPee");
}

void AnomaliesManager::ResetAnomalyCloneInToilet() {
  SetActive(_npcClone1, false, "_npcClone1");
  SetActive(_npcClone2, false, "_npcClone2");
  // Together with AnomalyNpcPee, this is where _npcPee is shown. The start-up reset runs this row
  // but not the NpcPee one, which is not pooled, so it leaves the object visible.
  SetActive(_npcPee, true, "_npcPee");
}

// --- ToiletPanel, BigHandDryer

void AnomaliesManager::AnomalyToiletPanel() {
  engine::Debug::Log("Toilet Panel Anomaly triggered");
  SetActive(_toiletPanel, true, "_toiletPanel");
}

void AnomaliesManager::ResetAnomalyToiletPanel() {
  SetActive(_toiletPanel, false, "_toiletPanel");
}

void AnomaliesManager::AnomalyBigHandDryer() {
  engine::Debug::Log("Big Hand Dryer Anomaly triggered");
  if (BigHandDryer* prop = Checked(_bigHandDryer, "_bigHandDryer")) {
    // Visibility is the whole effect of this row; no operation of the prop itself is called in
    // either direction.
    prop->gameObject().SetActive(true);
  }
}

void AnomaliesManager::ResetAnomalyBigHandDryer() {
  if (BigHandDryer* prop = Checked(_bigHandDryer, "_bigHandDryer")) {
    prop->gameObject().SetActive(false);
  }
}

// --- BigToiletPapers

void AnomaliesManager::AnomalyBigToiletPapers() {
  engine::Debug::Log("Big Toilet Papers Anomaly triggered");
  if (BigToiletPapers* prop = Checked(_bigToiletPapers, "_bigToiletPapers")) {
    prop->gameObject().SetActive(true);
    // Init follows the activation, and the switch-off pairs it with Clean after hiding the object.
    prop->Init();
  }
}

void AnomaliesManager::ResetAnomalyBigToiletPapers() {
  if (BigToiletPapers* prop = Checked(_bigToiletPapers, "_bigToiletPapers")) {
    prop->gameObject().SetActive(false);
    prop->Clean();
  }
}

// --- PTDoor

void AnomaliesManager::AnomalyPTDoor() {
  engine::Debug::Log("PT Door Anomaly triggered");
  SetActive(_ptDoor, true, "_ptDoor");
  // SetActive and PropOn each check the reference, so an unset _ptDoor produces two errors for one
  // trigger.
  if (auto* prop = PropOn<PTDoor>(_ptDoor, "_ptDoor")) prop->Activate();
}

void AnomaliesManager::ResetAnomalyPTDoor() {
  SetActive(_ptDoor, false, "_ptDoor");
  if (auto* prop = PropOn<PTDoor>(_ptDoor, "_ptDoor")) prop->Reset();
}

// --- PooInMirror

void AnomaliesManager::AnomalyPooInMirror() {
  engine::Debug::Log("Poo In Mirror Anomaly triggered");
  // With a pool difficulty of 0 this anomaly is never drawn, and ResetAllAnomalies does not send
  // its switch-off. After an explicit TriggerAnomaly, ResetCurrentAnomaly is the call that hides
  // both objects again.
  SetActive(_mirror, true, "_mirror");
  SetActive(_pooInMirror, true, "_pooInMirror");
}

void AnomaliesManager::ResetAnomalyPooInMirror() {
  SetActive(_mirror, false, "_mirror");
  SetActive(_pooInMirror, false, "_pooInMirror");
}

// --- TralaleroTralala: only the prop's shark is shown; the prop's own object stays as it is.

void AnomaliesManager::AnomalyTralaleroTralala() {
  engine::Debug::Log("Tralalero Tralala Anomaly triggered");
  // If the component is missing, the error is logged and nothing changes in the scene.
  if (auto* prop = PropOn<TralaleroTralala>(_tralaleroTralala, "_tralaleroTralala")) {
    prop->Activate();
  }
}

void AnomaliesManager::ResetAnomalyTralaleroTralala() {
  if (auto* prop = PropOn<TralaleroTralala>(_tralaleroTralala, "_tralaleroTralala")) prop->Reset();
}

// --- Soap and the remaining objects

void AnomaliesManager::AnomalySoap() {
  engine::Debug::Log("Soap Anomaly triggered");
  // The soap and its drop are separate references, so one of them being unset does not keep the
  // other from switching.
  SetActive(_soap, true, "_soap");
  SetActive(_soapDrop, true, "_soapDrop");
}

void AnomaliesManager::ResetAnomalySoap() {
  SetActive(_soap, false, "_soap");
  SetActive(_soapDrop, false, "_soapDrop");
}

void AnomaliesManager::AnomalyPooInUrinal() {
  engine::Debug::Log("Poo in Urinal Anomaly triggered");
  // No animator is enabled here, in contrast to the DoublePoo row; the object only becomes active.
  SetActive(_pooInUrinal, true, "_pooInUrinal");
}

void AnomaliesManager::ResetAnomalyPooInUrinal() {
  SetActive(_pooInUrinal, false, "_pooInUrinal");
}

void AnomaliesManager::AnomalyTungTungTungSahur() {
  engine::Debug::Log("TungTungTungSahur Anomaly triggered");
  SetActive(_tungTungTungSahur, true, "_tungTungTungSahur");
}

void AnomaliesManager::ResetAnomalyTungTungTungSahur() {
  SetActive(_tungTungTungSahur, false, "_tungTungTungSahur");
}

void AnomaliesManager::AnomalyHoleInToilet() {
  engine::Debug::Log("Hole In Toilet Anomaly triggered");
  SetActive(_holeInToilet, true, "_holeInToilet");
}

void AnomaliesManager::ResetAnomalyHoleInToilet() {
  SetActive(_holeInToilet, false, "_holeInToilet");
}

void AnomaliesManager::AnomalyPooOnSwitch() {
  engine::Debug::Log("Poo on Switch Anomaly triggered");
  SetActive(_pooOnSwitch, true, "_pooOnSwitch");
}

void AnomaliesManager::ResetAnomalyPooOnSwitch() {
  SetActive(_pooOnSwitch, false, "_pooOnSwitch");
}

void AnomaliesManager::AnomalyMiddleFinger() {
  engine::Debug::Log("Middle Finger Anomaly triggered");
  SetActive(_middleFinger, true, "_middleFinger");
}

void AnomaliesManager::ResetAnomalyMiddleFinger() {
  SetActive(_middleFinger, false, "_middleFinger");
}

// Like MessageGreatGame, this pair has table entries but no AnomalyType member: ParseAnomalyType
// returns nullopt for "NpcPee", while TriggerAnomaly accepts the name.
void AnomaliesManager::AnomalyNpcPee() {
  engine::Debug::Log("NPC Pee Anomaly triggered");
  SetActive(_npcPee, true, "_npcPee");
}

void AnomaliesManager::ResetAnomalyNpcPee() {
  // Acts on the same object as CloneInToilet, so whichever of the two pairs ran last decides
  // whether it is visible.
  SetActive(_npcPee, false, "_npcPee");
}

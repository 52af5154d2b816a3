/*
 * Keeps a set of rolls hidden until Show lets them drop, then puts them back through Clean. Init
 * has to run while the rolls are in their resting pose, because Clean restores whatever Init
 * recorded. The two pose vectors share their index with _toiletPapers, so that array must keep its
 * order between the two calls. Clean leaves the rolls active; hiding them is Init's part.
 */
#include "game/anomalies/big_toilet_papers.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/anomalies/prop_support.h"

const engine::MessageTable<BigToiletPapers> BigToiletPapers::kMessages{
    {"Show", &BigToiletPapers::Show}};

bool BigToiletPapers::ReceiveMessage(std::string_view name) {
  return kMessages.Invoke(*this, name);
}

void BigToiletPapers::Init() {
  _positions.clear();
  _rotations.clear();
  for (const engine::Ref<engine::GameObject>& entry : _toiletPapers) {
    if (engine::GameObject* piece = entry.Get()) {
      _positions.push_back(piece->transform().LocalPosition());
      _rotations.push_back(piece->transform().LocalEulerAngles());
    } else {
      // With the second of three rolls missing, the third roll's pose still lands at index 2,
      // where Clean looks for it.
      _positions.push_back(engine::Vector3::Zero());
      _rotations.push_back(engine::Vector3::Zero());
    }
  }
  for (const engine::Ref<engine::GameObject>& entry : _toiletPapers) {
    if (engine::GameObject* piece = entry.Get()) piece->SetActive(false);
  }
}

void BigToiletPapers::Show() {
  for (const engine::Ref<engine::GameObject>& entry : _toiletPapers) {
    engine::GameObject* piece = entry.Get();
    if (!piece) continue;
    if (auto* body = piece->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
    piece->SetActive(true);
  }
}

void BigToiletPapers::Clean() {
  // The shortest of the three bounds the loop. Before any Init both records are empty, so n is 0
  // and no roll is moved.
  const std::size_t n = std::min({_toiletPapers.size(), _positions.size(), _rotations.size()});
  for (std::size_t i = 0; i < n; ++i) {
    engine::GameObject* piece = _toiletPapers[i].Get();
    if (!piece) continue;
    // Kinematic before the pose is set, so that the simulation no longer drives the roll away from
    // it.
    if (auto* body = piece->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    piece->transform().SetLocalPosition(_positions[i]);
    piece->transform().SetLocalEulerAngles(_rotations[i]);
  }
  // The trigger handling switched the volume off when the rolls fell.
  if (auto* volume =
          prop_support::OwnComponent<engine::Collider>(*this, "BigToiletPapers", "collider")) {
    volume->SetEnabled(true);
  }
}

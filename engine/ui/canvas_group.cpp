/*
 * Works out what canvas groups do to an object by walking from it up through its parents. Alpha is
 * multiplied over the groups found, while the two input switches stop at the first group that says
 * no. Nothing is cached, so each query walks the chain again.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/for_each_component.h"

namespace engine {
namespace {

// Calls `each` for every group that counts for the object, nearest first, until it returns
// false or the chain ends.
template <class F>
void ForEachGroup(const GameObject& object, F&& each) {
  for (const Transform* t = &object.transform(); t; t = t->Parent()) {
    bool ignoresParents = false;
    const bool goOn =
        ForEachComponent<const CanvasGroup>(t->gameObject(), [&](const CanvasGroup& group) {
          if (!group.Enabled() || !group.gameObject().ActiveInHierarchy()) return true;
          if (!each(group)) return false;
          // Does not stop the walk at once: other groups on this same object still count, and only
          // its parents are skipped.
          ignoresParents = ignoresParents || group.IgnoreParentGroups();
          return true;
        });
    if (!goOn || ignoresParents) return;
  }
}

bool EveryGroup(const GameObject& object, bool (CanvasGroup::*flag)() const) {
  // With no group in the chain this stays true, so input is allowed.
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    allowed = (group.*flag)();
    return allowed;
  });
  return allowed;
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
  _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::CombinedAlpha(const GameObject& object) {
  float alpha = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    alpha *= group.Alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  return EveryGroup(object, &CanvasGroup::Interactable);
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  return EveryGroup(object, &CanvasGroup::BlocksRaycasts);
}

}  // namespace engine

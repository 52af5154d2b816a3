/*
 * Gives the whole process one set of comfort values and one change event, both held by the
 * controller's context and looked up once.
 */
#include "controller/comfort/comfort_options.h"

#include "controller/context/controller_context.h"

namespace {

ComfortOptions& Values() {
  static ComfortOptions& values = ControllerContext::Process().Hold<ComfortOptions>();
  return values;
}

}  // namespace

const ComfortOptions& ComfortValues::Current() {
  return Values();
}

ComfortOptions& ComfortValues::Edit() {
  return Values();
}

engine::Event<>& ComfortValues::OnChanged() {
  static engine::Event<>& changed = ControllerContext::Process().Hold<engine::Event<>>(
      &engine::StateContext::KeepAsIs<engine::Event<>>);
  return changed;
}

// Assigns into the held object, so references from Current() stay valid; OnChanged() is not raised
// here.
void ComfortValues::ResetCurrent() {
  Values() = ComfortOptions{};
}

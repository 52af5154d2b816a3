#include "controller/comfort/comfort_options.h"

namespace {

ComfortOptions& Values() {
  static ComfortOptions values;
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
  static engine::Event<> changed;
  return changed;
}

void ComfortValues::ResetCurrent() {
  Values() = ComfortOptions{};
}

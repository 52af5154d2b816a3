#pragma once

#include <cstddef>
#include <utility>

#include "engine/core/delegate.h"

// An observable value: every assignment stores the value, then calls each subscriber with it,
// in subscription order, even when the value did not change.
template <class T>
class ReactiveProperty {
 public:
  using Action = engine::Delegate<void(T)>;

  explicit ReactiveProperty(T value) : _value(std::move(value)) { ValueChanged(); }

  const T& Value() const { return _value; }
  void SetValue(T value) {
    _value = std::move(value);
    ValueChanged();
  }

  // A callback subscribed twice is called twice per assignment.
  void Subscribe(Action action) { onValueChanged.Subscribe(std::move(action)); }
  // Removes the most recent equal subscription (same object and method; a lambda equals only
  // its own copies). Does nothing when there is none.
  void Unsubscribe(const Action& action) { onValueChanged.Unsubscribe(action); }
  std::size_t SubscriberCount() const { return onValueChanged.Count(); }

 private:
  void ValueChanged() {
    if (!onValueChanged.Empty()) onValueChanged.Invoke(_value);
  }

  engine::Event<T> onValueChanged;
  T _value;
};

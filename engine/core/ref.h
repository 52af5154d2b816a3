#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/object.h"

namespace engine {

// Reading a reference field that is not set, or whose target was destroyed. Thrown inside a
// behaviour's step, it ends that step and is logged like any other exception (CallGuarded).
class NullReferenceError : public std::runtime_error {
 public:
  explicit NullReferenceError(const std::string& typeName);
};

// The readable name of a type, for messages ("GameManager", "engine::AudioSource").
std::string TypeName(const std::type_info& type);

// A non-owning reference to a scene object or component, for the fields a scene builder sets
// (the editor-set references). It never dangles: once its target is freed it reads as empty.
// Reading an empty reference through * or -> throws NullReferenceError naming the field's type;
// Get() and the bool test never throw.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): `field = nullptr` reads well
  Ref(T* target) { Set(target); }   // NOLINT(google-explicit-constructor)
  Ref(T& target) { Set(&target); }  // NOLINT(google-explicit-constructor)

  Ref& operator=(T* target) {
    Set(target);
    return *this;
  }
  Ref& operator=(T& target) {
    Set(&target);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Set(nullptr);
    return *this;
  }

  // The target, or null when unset or freed.
  T* Get() const { return _alive && *_alive ? _target : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }

  T& operator*() const { return Checked(); }
  T* operator->() const { return &Checked(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  void Set(T* target) {
    static_assert(std::is_base_of_v<Object, T>, "Ref holds scene objects and components");
    _target = target;
    _alive = target ? static_cast<const Object*>(target)->LifeToken() : nullptr;
  }

  T& Checked() const {
    T* target = Get();
    if (!target) throw NullReferenceError(TypeName(typeid(T)));
    return *target;
  }

  T* _target = nullptr;
  std::shared_ptr<const bool> _alive;
};

}  // namespace engine

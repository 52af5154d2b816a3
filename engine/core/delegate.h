#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

template <class Signature>
class Delegate;

// A callable with an identity. Two delegates bound to the same (object, member function) pair
// compare equal, as do two made from the same free function; a delegate made from a lambda is
// equal only to its own copies. That identity is what lets an event remove "the most recent
// equal callback".
template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;

  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_r_v<R, F&, Args...> &&
           !std::is_pointer_v<std::decay_t<F>>)
      Delegate(F&& f)  // NOLINT: implicit on purpose, so events accept lambdas directly
      : _fn(std::forward<F>(f)), _kind(Kind::kLambda), _lambdaId(NextLambdaId()) {}

  Delegate(R (*fn)(Args...)) : _fn(fn), _kind(Kind::kFunction) {  // NOLINT
    StoreKey(nullptr, fn);
  }

  template <class T>
  static Delegate Bind(T* object, R (T::*method)(Args...)) {
    Delegate d;
    d._fn = [object, method](Args... args) -> R {
      return (object->*method)(std::forward<Args>(args)...);
    };
    d._kind = Kind::kMember;
    d.StoreKey(object, method);
    return d;
  }

  template <class T>
  static Delegate Bind(const T* object, R (T::*method)(Args...) const) {
    Delegate d;
    d._fn = [object, method](Args... args) -> R {
      return (object->*method)(std::forward<Args>(args)...);
    };
    d._kind = Kind::kMember;
    d.StoreKey(object, method);
    return d;
  }

  explicit operator bool() const { return static_cast<bool>(_fn); }

  R operator()(Args... args) const { return _fn(std::forward<Args>(args)...); }

  // The object a member delegate is bound to, or null.
  const void* Target() const { return _kind == Kind::kMember ? _target : nullptr; }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    if (a._kind != b._kind) return false;
    switch (a._kind) {
      case Kind::kEmpty:
        return true;
      case Kind::kLambda:
        return a._lambdaId == b._lambdaId;
      case Kind::kFunction:
      case Kind::kMember:
        return a._target == b._target && *a._methodType == *b._methodType &&
               a._methodBytes == b._methodBytes;
    }
    return false;
  }

 private:
  enum class Kind : std::uint8_t { kEmpty, kLambda, kFunction, kMember };
  static constexpr std::size_t kMaxMethodSize = 32;

  static std::uint64_t NextLambdaId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }

  template <class M>
  void StoreKey(const void* target, M method) {
    static_assert(sizeof(M) <= kMaxMethodSize, "member function pointer too large");
    _target = target;
    _methodType = &typeid(M);
    std::memcpy(_methodBytes.data(), &method, sizeof(M));
  }

  std::function<R(Args...)> _fn;
  Kind _kind = Kind::kEmpty;
  std::uint64_t _lambdaId = 0;
  const void* _target = nullptr;
  const std::type_info* _methodType = nullptr;
  std::array<unsigned char, kMaxMethodSize> _methodBytes{};
};

// A multicast callback list. Callbacks run synchronously in subscription order. A call sees the
// list as it was when the call began: subscribing or unsubscribing from inside a callback takes
// effect from the next call on. Raising an event allocates nothing.
template <class... Args>
class Event {
 public:
  using Callback = Delegate<void(Args...)>;

  void Subscribe(Callback callback) {
    if (!callback) return;
    auto next = std::make_shared<List>(_list ? *_list : List{});
    next->push_back(std::move(callback));
    _list = std::move(next);
  }

  // Removes the most recently subscribed callback equal to this one. Returns whether one was.
  bool Unsubscribe(const Callback& callback) {
    if (!_list) return false;
    for (auto i = _list->size(); i-- > 0;) {
      if ((*_list)[i] == callback) {
        auto next = std::make_shared<List>(*_list);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        _list = next->empty() ? nullptr : std::move(next);
        return true;
      }
    }
    return false;
  }

  // Removes every callback bound to this object.
  void UnsubscribeAll(const void* target) {
    if (!_list || !target) return;
    auto next = std::make_shared<List>(*_list);
    std::erase_if(*next, [target](const Callback& c) { return c.Target() == target; });
    _list = next->empty() ? nullptr : std::move(next);
  }

  void Clear() { _list.reset(); }

  std::size_t Count() const { return _list ? _list->size() : 0; }
  bool Empty() const { return Count() == 0; }

  void Invoke(Args... args) const {
    if (!_list) return;
    const std::shared_ptr<const List> snapshot = _list;
    for (const Callback& callback : *snapshot) callback(args...);
  }

  void operator()(Args... args) const { Invoke(args...); }
  Event& operator+=(Callback callback) {
    Subscribe(std::move(callback));
    return *this;
  }
  Event& operator-=(const Callback& callback) {
    Unsubscribe(callback);
    return *this;
  }

 private:
  using List = std::vector<Callback>;
  std::shared_ptr<const List> _list;
};

}  // namespace engine

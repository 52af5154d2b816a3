#pragma once

#include <string>
#include <typeinfo>

// The full name of a type, namespaces included, as the compiler spells it: the demangled
// typeid name ("double", "engine::Vector3", "std::vector<int, std::allocator<int> >"). It names
// the static type T, so a derived object passed as its base is named by the base; const and
// references are dropped. The saver's error messages use it.
template <class T>
std::string TypeFullName();

std::string DemangledTypeName(const std::type_info& type);

template <class T>
std::string TypeFullName() {
  return DemangledTypeName(typeid(T));
}

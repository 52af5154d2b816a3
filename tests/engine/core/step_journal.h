#pragma once

#include <string>
#include <vector>

namespace core_testing {

// The lifecycle steps the test behaviours of a program write, as "<label>.<Step>", in order.
using Steps = std::vector<std::string>;

inline Steps& Journal() {
  static Steps journal;
  return journal;
}

}  // namespace core_testing

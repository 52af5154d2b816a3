// Every benchmark program says how it was built, in the header of its console output and in the
// "context" of its JSON output: figures from a Debug or sanitizer build say little about speed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

const bool kContext = [] {
  const std::string type = RESTROOM_BENCH_BUILD_TYPE;
  const std::string sanitizers = RESTROOM_BENCH_SANITIZERS ? "address,undefined" : "none";
#ifdef NDEBUG
  const std::string assertions = "off";
#else
  const std::string assertions = "on";
#endif
  benchmark::AddCustomContext("build_type", type.empty() ? "none" : type);
  benchmark::AddCustomContext("sanitizers", sanitizers);
  benchmark::AddCustomContext("assertions", assertions);
  benchmark::AddCustomContext("compiler", RESTROOM_BENCH_COMPILER);
  if (type != "Release" || RESTROOM_BENCH_SANITIZERS) {
    std::fprintf(stderr,
                 "warning: this benchmark was built as %s with sanitizers %s; the figures that "
                 "count come from `cmake --preset bench` (Release)\n",
                 type.empty() ? "no build type" : type.c_str(), sanitizers.c_str());
  }
  return true;
}();

}  // namespace

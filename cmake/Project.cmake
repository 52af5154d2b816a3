# Shared build settings and the small helpers that every unit's CMakeLists.txt uses.

set(RESTROOM_WARNINGS -Wall -Wextra -Wpedantic)
# GCC 12's optimiser warns falsely (-Wrestrict) inside libstdc++ wherever a string literal is
# added to a temporary string ("{" + std::to_string(i)), a known fault of that release. Off in its
# optimised builds only, so a newcomer's first ./play prints no warning; debug builds keep it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  list(APPEND RESTROOM_WARNINGS -Wno-restrict)
endif()
if(RESTROOM_WERROR)
  list(APPEND RESTROOM_WARNINGS -Werror)
endif()

# GCC's "undefined" leaves out float-cast-overflow: a float converted to an integer (or a double
# to a float) it does not fit, which is undefined and on x86 silently gives INT_MIN. Text read
# from files reaches such conversions, so it is checked too. float-divide-by-zero stays off:
# IEEE division by zero is defined (an infinity), and code may rely on it.
if(RESTROOM_SANITIZE)
  set(_sanitizers address,undefined,float-cast-overflow)
  add_compile_options(-fsanitize=${_sanitizers} -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=${_sanitizers})
endif()

# The hardening Debian builds its packages with, in every optimised build without sanitizers (the
# game that ./play starts and the one cpack packages): checked buffer functions, stack
# protectors, a position-independent executable, and relocations resolved and made read-only at
# start. A debug build has no optimiser for _FORTIFY_SOURCE to work with, and the sanitizers
# check more than it does.
option(RESTROOM_HARDEN "Harden optimised builds as Debian packages are" ON)
if(RESTROOM_HARDEN AND NOT RESTROOM_SANITIZE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong
    -fstack-clash-protection)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

# The options of test code: the test programs, their fixtures and precompiled headers. The code
# under test keeps every check. Test code keeps AddressSanitizer's checks of the heap, globals
# and stack buffers and UBSan's other checks, but not the dynamic type (vptr), alignment and null
# checks nor ASan's use-after-scope: in test code they check the test's own pointers and locals,
# not the game's, and they were most of the sanitizers' cost there (compiling the biggest test
# file: 15 s without sanitizers, 36 s with all, about 17 s without these four). An inline function of
# an engine header that a test file compiles may be linked from the test's copy and then runs
# without them as well.
set(RESTROOM_TEST_OPTIONS ${RESTROOM_WARNINGS})
# The benchmarks, which a sanitizer build compiles (so they keep compiling) but never runs.
set(RESTROOM_BENCH_OPTIONS ${RESTROOM_WARNINGS})
if(RESTROOM_SANITIZE)
  list(APPEND RESTROOM_TEST_OPTIONS -fno-sanitize=vptr,alignment,null
    -fno-sanitize-address-use-after-scope)
  list(APPEND RESTROOM_BENCH_OPTIONS -fno-sanitize=all)
endif()

# Fuzzing: everything is compiled with libFuzzer's coverage hooks; only the fuzz targets link its
# driver (restroom_fuzzer below).
if(RESTROOM_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Lets a target's POSITION_INDEPENDENT_CODE OFF link it as a plain executable (-no-pie).
include(CheckPIESupported)
check_pie_supported()

# LLVM's linker, when installed, links the sanitizer builds' test programs two to three times
# faster than the default one (their debug information is most of what a link reads).
if(RESTROOM_LLD AND NOT CMAKE_CXX_FLAGS MATCHES "-fuse-ld=" AND NOT CMAKE_EXE_LINKER_FLAGS MATCHES "-fuse-ld=")
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld RESTROOM_HAVE_LLD)
  if(RESTROOM_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# ccache, when installed, keeps the objects of earlier builds, so a rebuild after switching
# branches or a CI run on a machine that built before compiles only what changed. The base
# folder and the unhashed working folder let clones in other folders share the cache (the
# debug information then names the folder that first compiled an object). pch_defines and
# time_macros let it cache the programs that use the precompiled test headers; the two
# include_file sloppinesses let it cache objects whose unity sources and precompiled headers were
# written moments before (without them most objects of a fresh clone are never stored). The price:
# a source saved while it is being compiled can leave the old object under the new text's hash, so
# after editing during a build, rebuild what looks stale with CCACHE_RECACHE=1. The depend mode
# reads the compiler's own dependency list instead of running the preprocessor once more, so a
# cold cache costs next to nothing.
if(RESTROOM_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(RESTROOM_CCACHE_PROGRAM ccache)
  if(RESTROOM_CCACHE_PROGRAM)
    set(_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_DEPEND=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${RESTROOM_CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
  endif()
endif()

# restroom_library(NAME DIRS dir... [DEPS target...])
# A static library from every .cpp in the given folders (relative to the project root).
function(restroom_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    # Compiled sixteen files to a unit (the test programs take eight, see restroom_test): the
    # headers and the templates they instantiate are compiled once per unit, not once per file.
    # So the file-local helpers of one library must have names of their own.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ${RESTROOM_UNITY} UNITY_BUILD_BATCH_SIZE 16)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${RESTROOM_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# restroom_optimise_in_debug(file...)
# Files (relative to the calling folder) whose loops run over every sample of a sound while a
# scene is built: a debug build optimises them too, or building a scene in the sanitizer build
# takes seconds (the sanitizers still check them; their locals may read as optimised out in a
# debugger). Each is compiled on its own, not in a unity unit. Only for such loops: optimising
# a file costs compile time (the screenshot writer, with stb's encoder, took 15 s instead of 4 s,
# for nothing measurable once its copy loop wrote into a sized buffer).
function(restroom_optimise_in_debug)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS $<$<CONFIG:Debug>:-O2>
    SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Every target that the given targets link, directly or through other targets, into OUT. With
# USAGE, only the targets whose compile flags reach a consumer (no private links).
function(_restroom_link_closure out)
  cmake_parse_arguments(ARG "USAGE" "" "" ${ARGN})
  set(seen)
  set(queue ${ARG_UNPARSED_ARGUMENTS})
  while(queue)
    list(POP_FRONT queue item)
    if(item MATCHES "^\\$<LINK_ONLY:(.*)>$")
      if(ARG_USAGE)
        continue()
      endif()
      set(item "${CMAKE_MATCH_1}")
    endif()
    if(NOT TARGET "${item}" OR "${item}" IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${item}")
    get_target_property(type ${item} TYPE)
    set(props INTERFACE_LINK_LIBRARIES)
    if(NOT ARG_USAGE AND NOT type STREQUAL "INTERFACE_LIBRARY")
      list(APPEND props LINK_LIBRARIES)
    endif()
    foreach(prop ${props})
      get_target_property(links ${item} ${prop})
      if(links)
        list(APPEND queue ${links})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# True in OUT when one of the targets hands its consumers compile options or definitions (such
# as SDL's -D_REENTRANT), which a shared precompiled header must not differ in.
function(_restroom_has_usage_flags out)
  _restroom_link_closure(reached USAGE ${ARGN})
  set(found FALSE)
  foreach(item ${reached})
    foreach(prop INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_DEFINITIONS)
      get_target_property(flags ${item} ${prop})
      if(flags)
        # Generator expressions that select nothing (nlohmann_json's option switches) do not count.
        list(FILTER flags EXCLUDE REGEX "^\\$<")
        if(flags)
          set(found TRUE)
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# restroom_test(NAME [SCENE] [DEPS target...])
# One GoogleTest executable from every .cpp in the calling folder, registered with CTest.
# A test program links only what it tests: DEPS, GoogleTest and the fixtures of tests/support.
# `testing_support::EngineTest` (tests/support/engine_test.h) is in every program and needs only
# engine_core; it also resets the process-wide state of engine_tween, engine_media and
# engine_storage in the programs that reach them. The whole-scene fixture
# (`testing_support::SceneTest`, every subsystem running) is linked when the DEPS reach
# engine_systems or a library of controller/, game/ or scenes/ (whose behaviours run in whole
# scenes), or on request with SCENE. So the engine's own test programs stay small: math_tests,
# for one, links neither Bullet nor the media components.
function(restroom_test name)
  cmake_parse_arguments(ARG "SCENE" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${sources})
  # A test program's files are compiled eight to a unit: most of a test file's compile time is
  # the headers it shares with its neighbours. So the helpers of one test file (even in its
  # anonymous namespace) must not share a name with another file's of the same program: put
  # helpers that several files need in a header (tests/support/files.h, for instance).
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${RESTROOM_UNITY} UNITY_BUILD_BATCH_SIZE 8)
  target_compile_options(${name} PRIVATE ${RESTROOM_TEST_OPTIONS})
  _restroom_link_closure(reached ${ARG_DEPS})
  set(scene ${ARG_SCENE})
  foreach(item ${reached})
    get_target_property(dir ${item} SOURCE_DIR)
    if(item STREQUAL "engine_systems" OR dir MATCHES "^${PROJECT_SOURCE_DIR}/(controller|game|scenes)(/|$)")
      set(scene TRUE)
    endif()
  endforeach()
  set(fixtures test_support_core)
  if(scene)
    list(APPEND fixtures test_support test_support_storage)
  endif()
  # Each library with a reset or test policy of its own, and the piece that registers it.
  foreach(pair engine_storage:storage controller:controller game_context:game)
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 lib)
    list(GET pair 1 piece)
    if(${lib} IN_LIST reached AND NOT test_support_${piece} IN_LIST fixtures)
      list(APPEND fixtures test_support_${piece})
    endif()
  endforeach()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${fixtures} GTest::gmock GTest::gtest_main)
  # Not position independent: CTest starts each program once per test, and a sanitizer build's
  # program holds some 600,000 relocations (UBSan's check records) that the loader would apply at
  # every start, a third of the start-up of a program that runs nothing.
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  # GoogleTest (and JSON, for the programs whose headers include it) is parsed once for all test
  # programs, or once for this one when its libraries hand it flags of their own.
  set(pch test_pch)
  if(nlohmann_json::nlohmann_json IN_LIST reached)
    set(pch test_pch_json)
  endif()
  _restroom_has_usage_flags(own_flags ${ARG_DEPS})
  if(own_flags)
    string(TOUPPER "RESTROOM_${pch}" headers)
    target_precompile_headers(${name} PRIVATE ${${headers}})
  else()
    target_precompile_headers(${name} REUSE_FROM ${pch})
  endif()
  # CTest names are "<program>.<suite>.<test>/<case>": a parameterised case is named by the
  # suite's name generator (or its index), never by a print-out of the parameter, which for a
  # struct is its raw bytes and changes from build to build.
  # The game's log goes to the build folder, never to the home of whoever runs the tests (a test
  # that reads a log names its own file or folder). A second variable goes in a property of its
  # own: the discovery passes a list's items on as separate words.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 TEST_PREFIX "${name}." NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "RESTROOM_LOOP_ASSETS=${PROJECT_SOURCE_DIR}/assets"
    ENVIRONMENT_MODIFICATION "XDG_STATE_HOME=set:${CMAKE_BINARY_DIR}/test-state")
endfunction()

# restroom_test_cost(PROGRAM SECONDS test...)
# Tells CTest that these tests of PROGRAM (named "<suite>.<test>", as in the CTest name after the
# program) take about SECONDS. CTest starts the costliest tests first, but a fresh build folder
# has no timings yet, so it would start them in the order the programs were registered and one
# core could be left alone with a long test at the end. Call it after restroom_test(PROGRAM): the
# figures are set once the program's tests are listed.
function(restroom_test_cost program seconds)
  string(MD5 key "${seconds} ${ARGN}")
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${program}_cost_${key}.cmake)
  set(lines "")
  foreach(test ${ARGN})
    string(APPEND lines "set_tests_properties(\"${program}.${test}\" PROPERTIES COST ${seconds})\n")
  endforeach()
  file(WRITE ${file} "${lines}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# restroom_benchmark(NAME [DEPS target...])
function(restroom_benchmark name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no benchmark sources yet")
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${RESTROOM_BENCH_OPTIONS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} bench_support counting_new benchmark::benchmark_main)
endfunction()

function(restroom_add_units)
  foreach(root ${ARGN})
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/*/CMakeLists.txt
      ${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt)
    list(SORT lists)
    # A root's support folder first: the others' units use its targets while they are defined.
    list(FILTER lists EXCLUDE REGEX "/${root}/support/CMakeLists.txt$")
    if(EXISTS ${PROJECT_SOURCE_DIR}/${root}/support/CMakeLists.txt)
      list(PREPEND lists ${PROJECT_SOURCE_DIR}/${root}/support/CMakeLists.txt)
    endif()
    foreach(list_file ${lists})
      get_filename_component(dir ${list_file} DIRECTORY)
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
      string(REPLACE "/" "_" bin ${rel})
      add_subdirectory(${dir} ${CMAKE_BINARY_DIR}/units/${bin})
    endforeach()
  endforeach()
endfunction()

# restroom_fuzzer(NAME [DEPS target...])
# A libFuzzer target from every .cpp in the calling folder; its seed corpus is the folder's
# "seeds" subfolder (scripts/fuzz runs each target over a copy of it).
function(restroom_fuzzer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${RESTROOM_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()

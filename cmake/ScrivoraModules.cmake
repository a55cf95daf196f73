# Helpers that turn a folder into a library, its tests, fuzz targets and benchmarks.
# Sources are globbed so that adding a file never means editing a CMakeLists.txt.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/ScrivoraUnityTests.cmake)

# scrivora_module(NAME <name> DIR <dir> [DEPS <targets...>] [PRIVATE_DEPS <targets...>]
#                 [TEST_DEPS <targets...>] [EXCLUDE_REGEX <regex>]
#                 [INTEGRATION_PROPERTIES <property value...>])
# Builds every .cpp under DIR (its tests/ folder excluded) into the static library
# scrivora_<name>; EXCLUDE_REGEX leaves sources (and tests) out. A folder without sources yet becomes an INTERFACE library so that
# dependants can already link to it. TEST_DEPS are linked into the module's tests only
# (the layer of testsupport/ they use). INTEGRATION_PROPERTIES are CTest properties of the
# integration tests (COST and PROCESSORS for those that start several programs).
function(scrivora_module)
  cmake_parse_arguments(M "" "NAME;DIR;EXCLUDE_REGEX" "DEPS;PRIVATE_DEPS;TEST_DEPS;INTEGRATION_PROPERTIES" ${ARGN})
  set(target scrivora_${M_NAME})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${M_DIR}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/tests/")
  if(M_EXCLUDE_REGEX)
    list(FILTER sources EXCLUDE REGEX "${M_EXCLUDE_REGEX}")
  endif()
  if(sources AND SCRIVORA_FUZZ)
    scrivora_skip_coverage_for_coroutines("${sources}")
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
    target_compile_options(${target} PRIVATE ${SCRIVORA_WARNINGS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
  set(SCRIVORA_LAST_MODULE ${target} PARENT_SCOPE)
  scrivora_module_tests(${M_NAME} ${M_DIR} ${target} "${M_TEST_DEPS}" "${M_EXCLUDE_REGEX}"
                        "${M_INTEGRATION_PROPERTIES}")
endfunction()

# clang 14 fails to assemble coroutines compiled with sanitizer coverage ("Cannot
# represent a difference across sections"). In fuzz builds, files that define coroutines
# (timed steps, not decoders) are therefore built without coverage instrumentation.
function(scrivora_skip_coverage_for_coroutines sources)
  foreach(source ${sources})
    file(READ "${source}" text)
    if(text MATCHES "co_(await|return|yield)")
      set_property(SOURCE "${source}" APPEND PROPERTY COMPILE_OPTIONS -fno-sanitize=fuzzer-no-link)
    endif()
  endforeach()
endfunction()

# Tests: every tests/ folder under <dir> (the module's own and its subfolders') adds its
# *.cpp to <name>_tests (label unit); tests/integration/*.cpp form
# <name>_integration_tests (label integration); tests/screen/*.cpp form
# <name>_screen_tests (label screen). Each links the module, scrivora_testsupport and
# test_deps.
#
# Every kind runs side by side with the others: loopback tests bind port 0, each test
# has its own temporary folders, and window tests start their own Xvfb (-displayfd picks
# a free display). A test that truly shares something with another sets RUN_SERIAL
# itself, with a comment that says what it shares.
function(scrivora_module_tests name dir target test_deps exclude_regex integration_properties)
  if(NOT SCRIVORA_TESTS)
    return()
  endif()
  file(GLOB_RECURSE all_tests CONFIGURE_DEPENDS "${dir}/*.cpp")
  list(FILTER all_tests INCLUDE REGEX "/tests/")
  # A folder left out of the library (a sub-library of its own) takes its tests with it.
  if(exclude_regex)
    list(FILTER all_tests EXCLUDE REGEX "${exclude_regex}")
  endif()
  foreach(kind unit integration screen)
    set(tests ${all_tests})
    if(kind STREQUAL "unit")
      list(FILTER tests INCLUDE REGEX "/tests/[^/]+\\.cpp$")
      set(exe ${name}_tests)
    else()
      list(FILTER tests INCLUDE REGEX "/tests/${kind}/[^/]+\\.cpp$")
      set(exe ${name}_${kind}_tests)
    endif()
    if(tests)
      add_executable(${exe} ${tests})
      target_link_libraries(${exe} PRIVATE ${target} scrivora_testsupport ${test_deps} GTest::gmock GTest::gtest_main)
      target_compile_options(${exe} PRIVATE ${SCRIVORA_WARNINGS})
      target_compile_definitions(${exe} PRIVATE SCRIVORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
      scrivora_unity_test_program(${exe} ${tests})
      set(extra)
      if(kind STREQUAL "integration")
        set(extra ${integration_properties})
      endif()
      gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
                           PROPERTIES LABELS ${kind} TIMEOUT 300 ${extra})
    endif()
  endforeach()
endfunction()

# scrivora_fuzz(NAME <name> SOURCE <file> LIBS <targets...>)
# With SCRIVORA_FUZZ the target is a libFuzzer binary; otherwise it links a small driver
# that replays the seed corpus in fuzz/corpus/<name>, registered as a unit test.
function(scrivora_fuzz)
  cmake_parse_arguments(F "" "NAME;SOURCE" "LIBS" ${ARGN})
  set(exe fuzz_${F_NAME})
  add_executable(${exe} ${F_SOURCE})
  target_link_libraries(${exe} PRIVATE ${F_LIBS})
  target_compile_options(${exe} PRIVATE ${SCRIVORA_WARNINGS})
  if(SCRIVORA_FUZZ)
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY SCRIVORA_FUZZ_TARGETS ${F_NAME})
  else()
    target_sources(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/CorpusReplayMain.cpp)
    if(SCRIVORA_TESTS)
      add_test(NAME fuzz_corpus_${F_NAME}
               COMMAND ${exe} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${F_NAME})
      set_tests_properties(fuzz_corpus_${F_NAME} PROPERTIES LABELS unit TIMEOUT 120)
    endif()
  endif()
endfunction()

# scrivora_bench(NAME <name> SOURCES <files...> LIBS <targets...>)
function(scrivora_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT SCRIVORA_BENCH)
    return()
  endif()
  add_executable(bench_${B_NAME} ${B_SOURCES})
  target_link_libraries(bench_${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark_main)
  target_compile_options(bench_${B_NAME} PRIVATE ${SCRIVORA_WARNINGS})
  target_compile_definitions(bench_${B_NAME} PRIVATE SCRIVORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

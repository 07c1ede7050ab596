# Under clang at -O0 (the sanitized replay build) parsing the standard headers
# is most of a file's compile time, so there they can come precompiled. Only
# there: the normal build compiles every file without them, which keeps a
# missing include an error.
option(GAME_PRECOMPILE_STD "Precompile the common standard headers for the libraries" OFF)

function(game_precompile_std target)
  if(GAME_PRECOMPILE_STD)
    target_precompile_headers(${target} PRIVATE
      <algorithm> <any> <array> <cstddef> <cstdint> <filesystem> <fstream> <functional>
      <map> <memory> <optional> <span> <stdexcept> <string> <string_view>
      <unordered_map> <utility> <vector>)
  endif()
endfunction()

# One static library per layer: every .cpp below the layer's folder belongs to it,
# headers are included as "<layer>/<path>.h" from src/.
function(game_add_layer name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  game_precompile_std(${name})
endfunction()

# One test executable per suite folder, linked with the shared test support;
# ctest runs each test case in its own process. Its files compile in batches:
# they share the heavy test and engine headers, which a batch parses once.
# GoogleTest and GoogleMock come precompiled, which spares every batch the
# parsing of both.
function(game_add_test_suite name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test-support GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    GAME_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    GAME_RUNTIME_DIR="${GAME_RUNTIME_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# Our own code builds with every warning on. Our tests and CI make them errors
# (DOLVERE_WERROR); anyone else building the game, with a compiler we have not
# met, keeps them as warnings. Third-party headers come in as system includes
# so they cannot break the build.
function(dolvere_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(DOLVERE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# dolvere_layer(NAME DIR LAYERS... [PRIVATE LIBS...]): one static library per
# source folder. The layers it builds on come first and are public; the C
# libraries after PRIVATE stay its own, so the layers above never have SDL,
# cairo, FreeType or HarfBuzz on their include path. The sources are globbed so
# adding a file needs no edit here; a folder with no source yet becomes an
# interface library that only carries its layers.
#
# Each layer's folder and the layers it may include from are kept for the
# include check (cmake/CheckLayerIncludes.cmake).
function(dolvere_layer name dir)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "PRIVATE")
  set(layers ${ARG_UNPARSED_ARGUMENTS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${layers} PRIVATE ${ARG_PRIVATE})
    dolvere_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${layers})
  endif()

  # The folders this layer may include: its own and those of every layer
  # below it, directly or through another.
  set(reach ${dir})
  foreach(layer ${layers})
    get_property(below GLOBAL PROPERTY DOLVERE_LAYER_REACH_${layer})
    list(APPEND reach ${below})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set_property(GLOBAL PROPERTY DOLVERE_LAYER_REACH_${name} ${reach})
  string(REPLACE ";" "," reach_text "${reach}")
  set_property(GLOBAL APPEND PROPERTY DOLVERE_LAYER_TABLE "${dir}=${reach_text}")
endfunction()

# dolvere_test_folder(NAME DIR DEPS...): every *_test.cpp of a test folder in
# one GoogleTest executable, each test registered with CTest.
function(dolvere_test_folder name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # The folders the tests read (tests/test_dirs.h): only this one generated
  # file holds the build's own paths.
  if(NOT TARGET dolvere_test_dirs)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/test_dirs/test_dirs.cpp CONTENT [[
#include "test_dirs.h"

namespace dolvere::test_dirs {
const char* source() { return "@PROJECT_SOURCE_DIR@"; }
const char* resource() { return "@DOLVERE_STAGE_DIR@"; }
const char* binary() { return "@CMAKE_BINARY_DIR@"; }
}  // namespace dolvere::test_dirs
]] @ONLY)
    add_library(dolvere_test_dirs STATIC ${CMAKE_BINARY_DIR}/test_dirs/test_dirs.cpp)
    target_include_directories(dolvere_test_dirs PUBLIC ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(dolvere_test_dirs INTERFACE -include ${PROJECT_SOURCE_DIR}/tests/test_dirs.h)
    dolvere_warnings(dolvere_test_dirs)
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} dolvere_test_dirs GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  dolvere_warnings(${name})
  # Tests run on SDL's dummy video and audio drivers: no display, no sound
  # card. (Through `env`, because gtest_discover_tests loses the second entry
  # of a list given as its ENVIRONMENT property.)
  set_target_properties(${name} PROPERTIES
    CROSSCOMPILING_EMULATOR "env;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${dir})
endfunction()

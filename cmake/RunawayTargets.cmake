# Helpers that give every target of ours the same language level and warnings.

function(runaway_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(RUNAWAY_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 at -O3 reports string copies it inlined as overlapping (a known false positive).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  # The browser's inline JavaScript (EM_ASM) names its arguments $0, $1…
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wno-dollar-in-identifier-extension)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# runaway_library(NAME DIR <folder> [DEPS <targets...>] [PRIVATE_DEPS <targets...>]
#                  [DESKTOP_ONLY <files...>] [BROWSER_ONLY <files...>])
# A static library made of every .cpp in the folder; the DESKTOP_ONLY ones are left out of the
# browser build, the BROWSER_ONLY ones out of the others. PRIVATE_DEPS are linked but their include
# paths stay with this library: the engine layer keeps SDL, GL, Bullet, Recast/Detour and SQLite
# to itself, so a game file that includes one of their headers does not compile.
function(runaway_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PRIVATE_DEPS;DESKTOP_ONLY;BROWSER_ONLY" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(EMSCRIPTEN)
    set(left_out ${ARG_DESKTOP_ONLY})
  else()
    set(left_out ${ARG_BROWSER_ONLY})
  endif()
  foreach(file ${left_out})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/${file})
  endforeach()
  if(NOT sources)
    return()  # an area that has no code yet
  endif()
  add_library(${name} STATIC ${sources})
  runaway_defaults(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  # Some game libraries call each other (the state machine and the subsystems it drives);
  # repeating them on the link line lets any program pull in whichever it needs.
  set_target_properties(${name} PROPERTIES LINK_INTERFACE_MULTIPLICITY 4)
endfunction()

# The labels of the runs of the whole game (the bot over every layout, careless players, kills,
# soaks, a store in trouble, the packaged game): they run on the release build, where a level
# plays in a fraction of the sanitizer build's time; every other label runs on the sanitizer
# build. The ctest presets "units" and "whole-game" filter by the same labels.
set(RUNAWAY_WHOLE_GAME_LABELS e2e reliability package)

# runaway_tests(NAME DIR <folder> LABEL <label> [DEPS <targets...>] [SPLIT <gtest filter> <label>])
# One GoogleTest program per folder; each test case is registered with ctest under the label,
# but for the cases SPLIT names, which get the label SPLIT gives: the whole-game cases of a
# program of unit tests, or a program's sanitizer check among whole-game runs. Without
# RUNAWAY_UNIT_TESTS only whole-game cases are built and registered.
function(runaway_tests name)
  cmake_parse_arguments(ARG "" "DIR;LABEL" "DEPS;SPLIT" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  # (filter label) pairs, the rest of the program under its own label.
  set(parts)
  set(rest "")
  if(ARG_SPLIT)
    list(GET ARG_SPLIT 0 split_filter)
    list(GET ARG_SPLIT 1 split_label)
    set(parts "${split_filter}" ${split_label} "-${split_filter}" ${ARG_LABEL})
  else()
    set(parts "*" ${ARG_LABEL})
  endif()
  set(registered)
  while(parts)
    list(POP_FRONT parts filter label)
    list(FIND RUNAWAY_WHOLE_GAME_LABELS ${label} whole_game)
    if(RUNAWAY_UNIT_TESTS OR NOT whole_game EQUAL -1)
      list(APPEND registered "${filter}" ${label})
    endif()
  endwhile()
  if(NOT sources OR NOT registered)
    return()
  endif()
  add_executable(${name} ${sources})
  runaway_defaults(${name})
  # The helpers that every test program shares sit at the top of tests/; their entry point and
  # paths are compiled once, in test_support.
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock)
  include(GoogleTest)
  while(registered)
    list(POP_FRONT registered filter label)
    gtest_discover_tests(${name} TEST_FILTER "${filter}"
      WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
      PROPERTIES LABELS ${label}
      DISCOVERY_TIMEOUT 120)
  endwhile()
endfunction()

# runaway_benchmark(NAME SOURCES <files...> DEPS <targets...>)
function(runaway_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  foreach(source ${ARG_SOURCES})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${source})
      return()  # an area that has no benchmark yet
    endif()
  endforeach()
  add_executable(${name} ${ARG_SOURCES})
  runaway_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

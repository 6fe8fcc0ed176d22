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
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# runaway_library(NAME DIR <folder> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# A static library made of every .cpp in the folder. PRIVATE_DEPS are linked but their include
# paths stay with this library: the engine layer keeps SDL, GL, Bullet, Recast/Detour and SQLite
# to itself, so a game file that includes one of their headers does not compile.
function(runaway_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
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

# runaway_tests(NAME DIR <folder> LABEL <label> [DEPS <targets...>])
# One GoogleTest program per folder; each test case is registered with ctest under the label.
function(runaway_tests name)
  cmake_parse_arguments(ARG "" "DIR;LABEL" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/TestMain.cpp)
  runaway_defaults(${name})
  # The helpers that every test program shares sit at the top of tests/.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Compiled in rather than passed through ctest's environment: the discovered tests' property
  # list is flattened on its way, so only the first variable of a list would arrive.
  target_compile_definitions(${name} PRIVATE RUNAWAY_TEST_BINARY_DIR="${PROJECT_BINARY_DIR}"
                                             RUNAWAY_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    PROPERTIES LABELS ${ARG_LABEL}
    DISCOVERY_TIMEOUT 120)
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

# The browser build's libraries: SDL2, Bullet, Recast/Detour and SQLite compiled for the page by
# scripts/web-deps into RUNAWAY_WEB_PREFIX; the header-only ones (GLM, nlohmann-json, stb) are
# Debian's, linked into that prefix so that no other system header is on the include path;
# OpenGL ES 3.0 is WebGL 2, from the toolchain.
set(RUNAWAY_WEB_PREFIX "" CACHE PATH "The browser libraries' prefix (scripts/web-deps prints it)")
if(NOT IS_DIRECTORY "${RUNAWAY_WEB_PREFIX}/lib")
  message(FATAL_ERROR "RUNAWAY_WEB_PREFIX (${RUNAWAY_WEB_PREFIX}) holds no browser libraries: build with scripts/web")
endif()
set(web_include ${RUNAWAY_WEB_PREFIX}/include)
set(web_lib ${RUNAWAY_WEB_PREFIX}/lib)

function(runaway_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(ARG_INCLUDES)
    target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDES})
  endif()
  foreach(lib ${ARG_LIBS})
    if(NOT EXISTS ${web_lib}/lib${lib}.a)
      message(FATAL_ERROR "the browser library ${web_lib}/lib${lib}.a is missing: run scripts/web-deps")
    endif()
    target_link_libraries(${name} INTERFACE ${web_lib}/lib${lib}.a)
  endforeach()
  if(ARG_OPTIONS)
    target_link_options(${name} INTERFACE ${ARG_OPTIONS})
  endif()
endfunction()

# No threads: the page is not cross-origin isolated, so the game runs its background work on
# the main thread (platform/core/Threads.h).
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
runaway_web_library(SQLite::SQLite3 INCLUDES ${web_include} LIBS sqlite3)
runaway_web_library(SDL2::SDL2 INCLUDES ${web_include}/SDL2 LIBS SDL2)
runaway_web_library(PkgConfig::BULLET INCLUDES ${web_include}/bullet LIBS BulletDynamics BulletCollision LinearMath)
runaway_web_library(PkgConfig::EPOXY OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1)
runaway_web_library(recast_detour INCLUDES ${web_include}/recastnavigation LIBS DetourCrowd Detour Recast)
runaway_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_include}/host)
runaway_web_library(stb INCLUDES ${web_include}/host/stb)
runaway_web_library(glm::glm INCLUDES ${web_include}/host)
add_library(runaway_glm INTERFACE)
target_link_libraries(runaway_glm INTERFACE glm::glm)
target_compile_definitions(runaway_glm INTERFACE GLM_FORCE_LEFT_HANDED GLM_ENABLE_EXPERIMENTAL)
# The game reads its input without exceptions; one place catches one, a timed step's action that
# throws (a bug), which is logged on the desktop. This toolchain catches exceptions only through
# JavaScript, which costs every step a quarter of its time: the page leaves it out, and such a
# bug stops the page with its message (the progress is saved at each step anyway).
option(RUNAWAY_WEB_CATCH_EXCEPTIONS "Let the page catch C++ exceptions (a quarter slower)" OFF)
if(RUNAWAY_WEB_CATCH_EXCEPTIONS)
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()
# Its C++ library names the coroutine types std::experimental::, which clang 14 still takes.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A routine hands over to the one it awaits by a tail call (every browser of the last years has them).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
set(RUNAWAY_DBUS "")

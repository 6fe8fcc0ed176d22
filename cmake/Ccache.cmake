# Compiles through ccache when it is installed (scripts/setup-deps installs it), with its folder
# in the XDG cache so every build tree and every fresh clone shares one cache. Paths are taken
# relative to the source tree and the build folder is left out of the hash: a clone in another
# folder hits what an earlier clone compiled.
option(RUNAWAY_CCACHE "Compile through ccache when it is installed" ON)
if(RUNAWAY_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(RUNAWAY_CCACHE_PROGRAM ccache)
  if(RUNAWAY_CCACHE_PROGRAM)
    if(DEFINED ENV{XDG_CACHE_HOME} AND IS_ABSOLUTE "$ENV{XDG_CACHE_HOME}")
      set(cache_home "$ENV{XDG_CACHE_HOME}")
    else()
      set(cache_home "$ENV{HOME}/.cache")
    endif()
    set(launcher ${CMAKE_COMMAND} -E env CCACHE_DIR=${cache_home}/runaway/ccache
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=5G ${RUNAWAY_CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  endif()
endif()

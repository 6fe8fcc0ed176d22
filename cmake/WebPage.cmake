# The browser page: the game compiled to WebAssembly, the native build's assets packed beside it,
# and the page's own files (web/), all in RUNAWAY_PAGE_DIR, ready for any static host.
set(RUNAWAY_NATIVE_BUILD "" CACHE PATH "A native build folder whose assets and icons the page packs")
set(RUNAWAY_PAGE_DIR ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Where the page is written")
if(NOT EXISTS "${RUNAWAY_NATIVE_BUILD}/assets/anim/index.json")
  message(FATAL_ERROR "RUNAWAY_NATIVE_BUILD (${RUNAWAY_NATIVE_BUILD}) has no built assets: build the release preset first (scripts/web does)")
endif()

set_target_properties(runaway PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${RUNAWAY_PAGE_DIR} SUFFIX .js)
# The script that binds the game to its page: storage, the lock across tabs, URL flags, the end
# of a run (it runs before the game's main).
set(page_pre ${PROJECT_SOURCE_DIR}/web/runaway-pre.js)
target_link_options(runaway PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
  -lidbfs.js --pre-js ${page_pre} -sEXPORTED_RUNTIME_METHODS=ccall,FS
  # SDL's browser audio calls these from its inline JavaScript, which the linker does not see
  # (a file, as their names start with a $ that no shell must read).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json
  "SHELL:--preload-file ${RUNAWAY_NATIVE_BUILD}/assets@/assets"
  "SHELL:--exclude-file ${RUNAWAY_NATIVE_BUILD}/assets/.copied")
set_property(TARGET runaway APPEND PROPERTY LINK_DEPENDS ${page_pre} ${RUNAWAY_NATIVE_BUILD}/assets/anim/index.json)

# The page's files, the icons the native build painted, and a service worker that names this
# build, so an installed page replaces its cache when a new build is served.
add_custom_command(TARGET runaway POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/web -DOUT=${RUNAWAY_PAGE_DIR}
          -DICONS=${RUNAWAY_NATIVE_BUILD}/icons -DVERSION=${PROJECT_VERSION}
          -P ${PROJECT_SOURCE_DIR}/cmake/WritePage.cmake
  VERBATIM)
# Debian's emscripten runs its JS optimizer with the machine's node, which looks for Debian's
# acorn only when told where it is.
set_property(TARGET runaway PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

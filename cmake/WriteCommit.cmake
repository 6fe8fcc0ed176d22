# Writes OUT, a header naming the commit the game is built from: COMMIT when given (a packager's
# build from a tarball), else what git says of SOURCE. Run at every build; the header is only
# rewritten when the commit changed, so nothing else rebuilds.
if(NOT COMMIT)
  execute_process(COMMAND git -C "${SOURCE}" describe --always --dirty --abbrev=12
                  OUTPUT_VARIABLE COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed OR NOT COMMIT)
    set(COMMIT "unknown")
  endif()
endif()
file(CONFIGURE OUTPUT "${OUT}" CONTENT "#pragma once\n#define RUNAWAY_COMMIT \"${COMMIT}\"\n" @ONLY)

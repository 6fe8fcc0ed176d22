# Embeds every file of shaders/ into platform_render, so the game runs from any folder.
# The generated source defines the table declared in EmbeddedShaders.h.
if(NOT TARGET platform_render)
  return()
endif()
file(GLOB RUNAWAY_SHADER_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/shaders/*)
string(REPLACE ";" "|" RUNAWAY_SHADER_LIST "${RUNAWAY_SHADER_FILES}")
set(RUNAWAY_SHADER_CPP ${CMAKE_CURRENT_BINARY_DIR}/EmbeddedShaders.cpp)
add_custom_command(
  OUTPUT ${RUNAWAY_SHADER_CPP}
  COMMAND ${CMAKE_COMMAND} -DOUT=${RUNAWAY_SHADER_CPP} "-DFILES=${RUNAWAY_SHADER_LIST}"
          -P ${CMAKE_CURRENT_LIST_DIR}/WriteEmbeddedShaders.cmake
  DEPENDS ${RUNAWAY_SHADER_FILES} ${CMAKE_CURRENT_LIST_DIR}/WriteEmbeddedShaders.cmake
  COMMENT "Embedding shaders"
  VERBATIM)
target_sources(platform_render PRIVATE ${RUNAWAY_SHADER_CPP})

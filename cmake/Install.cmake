# cmake --install and the .deb: the game, what it loads, and what a desktop shows of it.
set(RUNAWAY_APP_ID io.github.runaway.runaway)
# Debian and the FHS put games in games/, beside bin/; the data stays in share/runaway, which
# the game finds as ../share/runaway from its own folder.
set(RUNAWAY_INSTALL_GAMESDIR games CACHE STRING "Where the game's binary is installed, under the prefix")
option(RUNAWAY_SYSTEM_FONTS "Link the installed fonts to the system's DejaVu files instead of copying them" ON)

install(TARGETS runaway RUNTIME DESTINATION ${RUNAWAY_INSTALL_GAMESDIR})
# The build's assets, not the source folder: they hold the baked animations and the fonts.
# The game finds them from its own folder (AssetPaths), so a staged install runs as it is.
if(RUNAWAY_SYSTEM_FONTS)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/runaway
          PATTERN .copied EXCLUDE PATTERN fonts EXCLUDE)
  # Relative links into the font package's files (Debian forbids copies of packaged fonts, and
  # absolute links within /usr): a staged root resolves them inside itself.
  install(CODE "
    set(fonts \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/runaway/fonts\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${fonts}\")
    foreach(font \"${RUNAWAY_FONT_REGULAR}\" \"${RUNAWAY_FONT_BOLD}\")
      get_filename_component(name \"\${font}\" NAME)
      file(RELATIVE_PATH target \"\${fonts}\" \"\${font}\")
      message(STATUS \"Linking: \$ENV{DESTDIR}\${fonts}/\${name} -> \${target}\")
      file(CREATE_LINK \"\${target}\" \"\$ENV{DESTDIR}\${fonts}/\${name}\" SYMBOLIC)
    endforeach()")
else()
  install(DIRECTORY ${PROJECT_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/runaway PATTERN .copied EXCLUDE)
endif()
install(FILES packaging/${RUNAWAY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${RUNAWAY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Named after the app id, as AppStream and Flathub ask.
foreach(size IN LISTS RUNAWAY_ICON_SIZES)
  install(FILES ${RUNAWAY_ICON_DIR}/${size}x${size}/apps/runaway.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${RUNAWAY_APP_ID}.png)
endforeach()

# Debian wants the man page and the changelog compressed, reproducibly (no name, no time).
find_program(RUNAWAY_GZIP gzip REQUIRED)
set(RUNAWAY_PACKAGING_DIR ${PROJECT_BINARY_DIR}/packaging)
add_custom_command(
  OUTPUT ${RUNAWAY_PACKAGING_DIR}/runaway.6.gz ${RUNAWAY_PACKAGING_DIR}/changelog.Debian.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RUNAWAY_PACKAGING_DIR}
  COMMAND ${RUNAWAY_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/packaging/runaway.6 > ${RUNAWAY_PACKAGING_DIR}/runaway.6.gz
  COMMAND ${RUNAWAY_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${RUNAWAY_PACKAGING_DIR}/changelog.Debian.gz
  DEPENDS packaging/runaway.6 packaging/changelog
  COMMENT "Compressing the man page and the changelog")
add_custom_target(packaging_docs ALL DEPENDS ${RUNAWAY_PACKAGING_DIR}/runaway.6.gz ${RUNAWAY_PACKAGING_DIR}/changelog.Debian.gz)
# scripts/play builds the game alone; cmake --install must still find these.
add_dependencies(runaway packaging_docs)
install(FILES ${RUNAWAY_PACKAGING_DIR}/runaway.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${RUNAWAY_PACKAGING_DIR}/changelog.Debian.gz packaging/copyright README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME runaway)
set(CPACK_PACKAGE_VENDOR "The Runaway developers")
set(CPACK_PACKAGE_CONTACT "The Runaway developers <runaway@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-finger 3D runner: steer away from a crowd of chasers")
set(CPACK_PACKAGE_DESCRIPTION "The runner runs forward by itself; drag left and right to steer.\nCrowds of chasers hunt you over the course; traps knock them out,\na bomb goes off when the fever bar is full, and the finish line wins\nthe level.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# DEB installs under /usr by default (CPACK_PACKAGING_INSTALL_PREFIX), the source package at its root.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A Debian revision of its own: the package's changelog is changelog.Debian.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the binary links decide most dependencies; the GL libraries are loaded
# at run time (libepoxy and SDL open libGL for GLX, libEGL for EGL and GLES), and the fonts are
# links into their package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
# package_source packs the source folder as it is; leave out what git does not track.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/[.]git" "/build/" "/[.]cache/" "~$")
include(CPack)

# The release tarball: the files of the checked-out commit, nothing of a build or a worktree.
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  set(RUNAWAY_DIST ${PROJECT_BINARY_DIR}/runaway-${PROJECT_VERSION}.tar.gz)
  add_custom_target(dist
    COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} archive --format=tar.gz --prefix=runaway-${PROJECT_VERSION}/
            -o ${RUNAWAY_DIST} HEAD
    COMMENT "Packing the tracked files of HEAD into ${RUNAWAY_DIST}"
    VERBATIM)
endif()

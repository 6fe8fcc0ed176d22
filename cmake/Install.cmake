# cmake --install and the .deb: the game, what it loads, and what a desktop shows of it.
set(RUNAWAY_APP_ID io.github.runaway.Runaway)

install(TARGETS runaway RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The build's assets, not the source folder: they hold the baked animations and the fonts.
# The game finds them from its own folder (AssetPaths), so a staged install runs as it is.
install(DIRECTORY ${PROJECT_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/runaway PATTERN .copied EXCLUDE)
install(FILES packaging/${RUNAWAY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${RUNAWAY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${RUNAWAY_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES packaging/runaway.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME runaway)
set(CPACK_PACKAGE_VENDOR "The Runaway developers")
set(CPACK_PACKAGE_CONTACT "The Runaway developers <runaway@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-finger 3D runner: steer away from a crowd of chasers")
set(CPACK_PACKAGE_DESCRIPTION "The runner runs forward by itself; drag left and right to steer. Crowds of chasers\nhunt you over the course; traps knock them out, a bomb goes off when the fever bar\nis full, and the finish line wins the level.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the binary links decide the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)

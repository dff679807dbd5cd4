# Install rules and the Debian package. Everything lands relative to the prefix, so the game can
# be installed system-wide, under /usr/local or inside a player's home: the executable finds its
# files at ../share/corvalen from itself.
include(GNUInstallDirs)

set(CORVALEN_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/corvalen)
set(CORVALEN_APP_ID org.corvalen.Corvalen)

install(TARGETS corvalen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The whole game folder but the binary and the tests' output, so every folder the build adds to
# it is shipped too.
install(DIRECTORY ${GAME_DIR}/ DESTINATION ${CORVALEN_DATA_DESTINATION}
  PATTERN corvalen EXCLUDE
  PATTERN test-output EXCLUDE)

install(FILES dist/${CORVALEN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

configure_file(dist/${CORVALEN_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/dist/${CORVALEN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${CORVALEN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(dist/corvalen.6 ${CMAKE_BINARY_DIR}/dist/corvalen.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/corvalen.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES dist/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvalen)

# `make package`: corvalen_<version>_amd64.deb with its Depends worked out by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvalen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person walk through the corridors of a space station")
# The summary becomes the first line; CPack indents these lines and marks the empty one with ".".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Corvalen is a small first-person 3D game. You walk the octagonal corridors
of a space station on any of their eight sides: a 45 degree roll turns the
view and your gravity with it. Open doors, dodge bars, a loose cube and
spinning fans, refill air and flashlight energy at the air station and reach
the exit. Two levels.

It needs an OpenGL 3.3 driver. The player's settings live in
~/.config/corvalen/settings.conf.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Corvalen developers <corvalen@localhost>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

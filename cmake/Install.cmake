# Install rules and the Debian package. Everything lands relative to the prefix, so the game can
# be installed system-wide, under /usr/local or inside a player's home: the executable finds its
# files at ../share/games/corvalen or ../share/corvalen from itself.
include(GNUInstallDirs)

set(CORVALEN_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/corvalen)
# Where Debian keeps a game's files.
set(CORVALEN_DEBIAN_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/games/corvalen)
# The AppStream id, in lower case as AppStream asks; the desktop entry and the icon are named by it.
set(CORVALEN_APP_ID org.corvalen.corvalen)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME files)

# `cmake --install` puts the executable in bin/, on a player's PATH for any prefix. The Debian
# package takes the `debian` component instead: the same file in games/, where Debian keeps games
# (/usr/games), its files in share/games/corvalen, and lintian's overrides; a plain install leaves
# them out. ../share is the same from bin/ and games/.
install(TARGETS corvalen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT executable)
install(TARGETS corvalen RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
# CPack's strip leaves the compiler's notes in .comment; Debian's packages go without them.
install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/corvalen\" COMMAND_ERROR_IS_FATAL ANY)"
  COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES dist/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME corvalen
  COMPONENT debian EXCLUDE_FROM_ALL)

# The whole game folder but the binary, the tests' output and the translations (which go where the
# system keeps catalogues, <prefix>/share/locale), so every folder the build adds to it is shipped too.
foreach(destination_and_component "${CORVALEN_DATA_DESTINATION};data;" "${CORVALEN_DEBIAN_DATA_DESTINATION};debian;EXCLUDE_FROM_ALL")
  list(GET destination_and_component 0 destination)
  list(GET destination_and_component 1 component)
  list(GET destination_and_component 2 exclusion)
  install(DIRECTORY ${GAME_DIR}/ DESTINATION ${destination} COMPONENT ${component} ${exclusion}
    PATTERN corvalen EXCLUDE
    PATTERN test-output EXCLUDE
    PATTERN locale EXCLUDE)
endforeach()
install(DIRECTORY ${GAME_DIR}/locale/ DESTINATION ${CMAKE_INSTALL_LOCALEDIR})

# The desktop entry and the AppStream metadata carry the translations of po/ in their own format,
# merged in by msgfmt, which takes the languages from a LINGUAS file beside the catalogues.
set(merge_folder ${CMAKE_BINARY_DIR}/dist/po)
set(linguas)
foreach(po ${CORVALEN_PO_FILES})
  get_filename_component(language ${po} NAME_WE)
  configure_file(${po} ${merge_folder}/${language}.po COPYONLY)
  string(APPEND linguas "${language}\n")
endforeach()
file(WRITE ${merge_folder}/LINGUAS "${linguas}")
set(DESKTOP_ENTRY ${CMAKE_BINARY_DIR}/dist/${CORVALEN_APP_ID}.desktop)
set(METAINFO ${CMAKE_BINARY_DIR}/dist/${CORVALEN_APP_ID}.metainfo.xml)
add_custom_command(OUTPUT ${DESKTOP_ENTRY} ${METAINFO}
  COMMAND ${MSGFMT_PROGRAM} --desktop --template=${CMAKE_SOURCE_DIR}/dist/${CORVALEN_APP_ID}.desktop
    -d ${merge_folder} -o ${DESKTOP_ENTRY}
  COMMAND ${MSGFMT_PROGRAM} --xml --template=${CMAKE_SOURCE_DIR}/dist/${CORVALEN_APP_ID}.metainfo.xml
    -d ${merge_folder} -o ${METAINFO}
  DEPENDS dist/${CORVALEN_APP_ID}.desktop dist/${CORVALEN_APP_ID}.metainfo.xml ${CORVALEN_PO_FILES}
  COMMENT "Merging the translations into the desktop entry and the AppStream metadata"
  VERBATIM)
add_custom_target(desktop_metadata ALL DEPENDS ${DESKTOP_ENTRY} ${METAINFO})
install(FILES ${DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog go out compressed the way Debian ships them: gzip -9 without a
# name or time stamp in the header, so the same input gives the same bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
function(corvalen_compressed input output_variable)
  get_filename_component(name ${input} NAME)
  set(copy ${CMAKE_BINARY_DIR}/dist/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${input} ${copy}
    COMMAND ${GZIP_PROGRAM} -9nf ${copy}
    DEPENDS ${input}
    VERBATIM)
  set(${output_variable} ${copy}.gz PARENT_SCOPE)
endfunction()

configure_file(dist/corvalen.6 ${CMAKE_BINARY_DIR}/dist/configured/corvalen.6 @ONLY)
corvalen_compressed(${CMAKE_BINARY_DIR}/dist/configured/corvalen.6 MAN_PAGE)
install(FILES ${MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# dist/changelog is the package's changelog in Debian's format; its newest entry names the version
# and the Debian revision the package gets.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS dist/changelog)
file(STRINGS dist/changelog CHANGELOG_NEWEST LIMIT_COUNT 1)
if(NOT CHANGELOG_NEWEST MATCHES "^corvalen \\(([^ -]+)-([^ )]+)\\) ")
  message(FATAL_ERROR "dist/changelog: the first line is not 'corvalen (<version>-<revision>) ...'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "dist/changelog's newest entry is for ${CMAKE_MATCH_1}, the project is "
    "${PROJECT_VERSION}: add an entry for it")
endif()
set(CORVALEN_DEBIAN_REVISION ${CMAKE_MATCH_2})
corvalen_compressed(${CMAKE_SOURCE_DIR}/dist/changelog CHANGELOG)
install(FILES ${CHANGELOG} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvalen RENAME changelog.Debian.gz)
install(FILES dist/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvalen)
add_custom_target(compressed_docs ALL DEPENDS ${MAN_PAGE} ${CHANGELOG})

# Who answers for the package: -DCORVALEN_PACKAGE_MAINTAINER="Name <address>", or DEBFULLNAME and
# DEBEMAIL in the environment of the first configure, as Debian's own tools read them.
set(maintainer "Corvalen developers <corvalen@example.org>")
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
set(CORVALEN_PACKAGE_MAINTAINER "${maintainer}" CACHE STRING "The Debian package's Maintainer: Name <address>")
if(NOT CORVALEN_PACKAGE_MAINTAINER MATCHES "^[^<>@]+ <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
  message(FATAL_ERROR "CORVALEN_PACKAGE_MAINTAINER is '${CORVALEN_PACKAGE_MAINTAINER}', not 'Name <user@host.domain>'")
endif()

# `make package`: corvalen_<version>-<revision>_amd64.deb with its Depends worked out by
# dpkg-shlibdeps, plus the font it draws its text with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvalen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package holds the files and the `debian` component, not the executable in bin/ nor the game's
# files in share/corvalen.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};files;/"
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person walk through the corridors of a space station")
# The summary becomes the first line; CPack indents these lines and marks the empty one with ".".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Corvalen is a small first-person 3D game. You walk the octagonal corridors
of a space station on any of their eight sides: a 45 degree roll turns the
view and your gravity with it. Open doors, dodge bars, a loose cube and
spinning fans, refill air and flashlight energy at the air station and reach
the exit of each level.

Play with the keyboard and mouse or a gamepad; the hints on the screen name
the keys or buttons of the one touched last. A pause menu for volumes, look,
text size and key bindings, best times for each level and the run, captions
of the sounds, English, German and French, and levels of your own as text
files.

It needs an OpenGL 3.3 driver. The player's settings live in
~/.config/corvalen/settings.conf.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CORVALEN_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CORVALEN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_STRIP_FILES ON)
include(CPack)

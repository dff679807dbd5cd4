# The window's translations: po/<language>.po compiled to <game folder>/locale/<language>/LC_MESSAGES/
# corvalen.mo at build time (Install.cmake puts them where the system keeps catalogues).
# `cmake --build build --target pot` writes po/corvalen.pot afresh from the sources; merge it into a
# language with `msgmerge --update po/<language>.po po/corvalen.pot`.
find_program(MSGFMT_PROGRAM msgfmt REQUIRED)

file(GLOB CORVALEN_PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
set(CORVALEN_MO_FILES)
foreach(po ${CORVALEN_PO_FILES})
  get_filename_component(language ${po} NAME_WE)
  set(mo ${GAME_DIR}/locale/${language}/LC_MESSAGES/corvalen.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DIR}/locale/${language}/LC_MESSAGES
    COMMAND ${MSGFMT_PROGRAM} --check -o ${mo} ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${language} translation"
    VERBATIM)
  list(APPEND CORVALEN_MO_FILES ${mo})
endforeach()
add_custom_target(translations ALL DEPENDS ${CORVALEN_MO_FILES})
add_dependencies(corvalen translations)

add_custom_target(pot
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/write-pot.sh
  COMMENT "Writing po/corvalen.pot from the sources"
  VERBATIM)

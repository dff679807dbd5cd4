# corvalen_layer(<folder> [LAYERS <folders below>...] [LIBRARIES <packages>...])
#
# Builds src/<folder> into the static library corvalen_<folder>. Each layer's include root holds
# only its own folder, so a layer sees its own headers and, through the layers it links, those
# below it: an include of a higher folder does not compile.
function(corvalen_layer folder)
  cmake_parse_arguments(LAYER "" "" "LAYERS;LIBRARIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(target corvalen_${folder})
  add_library(${target} STATIC ${sources})

  set(include_root ${CMAKE_BINARY_DIR}/layer-include/${folder})
  file(MAKE_DIRECTORY ${include_root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${include_root})

  foreach(layer ${LAYER_LAYERS})
    target_link_libraries(${target} PUBLIC corvalen_${layer})
  endforeach()
  target_link_libraries(${target} PUBLIC ${LAYER_LIBRARIES})
  target_compile_options(${target} PRIVATE ${CORVALEN_WARNINGS})
endfunction()

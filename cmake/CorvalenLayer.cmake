# corvalen_layer(<name> [INCLUDE_AS <path>] [LAYERS <names below>...] [LIBRARIES <packages>...])
#
# Builds the sources of the current folder (main.cpp aside) into the static library
# corvalen_<name>. Each layer's include root holds only its own folder, reached as <path>
# (default: <name>), so a layer sees its own headers and, through the layers it links, those below
# it: an include of a higher folder does not compile.
function(corvalen_layer name)
  cmake_parse_arguments(LAYER "" "INCLUDE_AS" "LAYERS;LIBRARIES" ${ARGN})
  if(NOT LAYER_INCLUDE_AS)
    set(LAYER_INCLUDE_AS ${name})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(target corvalen_${name})
  add_library(${target} STATIC ${sources})

  set(include_root ${CMAKE_BINARY_DIR}/layer-include/${name})
  # A build folder configured when this layer was reached by a shorter path may hold a link where a
  # folder now goes (layer-include/app/app once linked all of src/app); the link goes, not its target.
  string(REPLACE "/" ";" parts ${LAYER_INCLUDE_AS})
  list(POP_BACK parts)
  set(prefix ${include_root})
  foreach(part ${parts})
    set(prefix ${prefix}/${part})
    if(IS_SYMLINK ${prefix})
      file(REMOVE ${prefix})
    endif()
  endforeach()
  get_filename_component(link_folder ${include_root}/${LAYER_INCLUDE_AS} DIRECTORY)
  file(MAKE_DIRECTORY ${link_folder})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_root}/${LAYER_INCLUDE_AS} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${include_root})

  foreach(layer ${LAYER_LAYERS})
    target_link_libraries(${target} PUBLIC corvalen_${layer})
  endforeach()
  target_link_libraries(${target} PUBLIC ${LAYER_LIBRARIES})
  target_compile_options(${target} PRIVATE ${CORVALEN_WARNINGS})
endfunction()

# Debian's hardening flags, as dpkg-buildflags gives them to a package built with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all (bind-now is not in its default set): fortified functions,
# the stack protector, format-string checks and full RELRO; plus control-flow and stack-clash
# protection where the compiler offers them (newer dpkg-buildflags add both on amd64). Read once
# at configure time and given to every target, so the game, the tests and the package come from
# one build. Optimisation and debugging stay the build type's: those of
# dpkg-buildflags' flags are left out, and so is its file-prefix map, which names the folder
# cmake happened to run in.
#
# Fortified functions need optimisation (glibc warns on every file without it) and hide calls
# from AddressSanitizer, so a Debug build and the sanitizer build go without them.
include(CheckCCompilerFlag)
include(CheckCXXCompilerFlag)

find_program(DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS_PROGRAM)
  message(STATUS "dpkg-buildflags not found (Debian's dpkg-dev): building without Debian's hardening flags")
  return()
endif()

function(corvalen_debian_flags kind output_variable)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS_PROGRAM} --get ${kind}
    OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^(-g.*|-O.*|-ffile-prefix-map=.*)$")
  if(CORVALEN_SANITIZE)
    list(FILTER flags EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
  endif()
  set(${output_variable} ${flags} PARENT_SCOPE)
endfunction()

corvalen_debian_flags(CPPFLAGS preprocessor_flags)
corvalen_debian_flags(CFLAGS c_flags)
corvalen_debian_flags(CXXFLAGS cxx_flags)
corvalen_debian_flags(LDFLAGS linker_flags)

set(fortify ${preprocessor_flags})
list(FILTER fortify INCLUDE REGEX "^-D_FORTIFY_SOURCE")
list(FILTER preprocessor_flags EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
foreach(flag ${fortify})
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
endforeach()
add_compile_options(${preprocessor_flags})
foreach(flag ${c_flags})
  add_compile_options($<$<COMPILE_LANGUAGE:C>:${flag}>)
endforeach()
foreach(flag ${cxx_flags})
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:${flag}>)
endforeach()
add_link_options(${linker_flags})

foreach(flag -fcf-protection -fstack-clash-protection)
  string(MAKE_C_IDENTIFIER "HAS${flag}" offered)
  check_c_compiler_flag(${flag} C_${offered})
  check_cxx_compiler_flag(${flag} CXX_${offered})
  add_compile_options($<$<AND:$<COMPILE_LANGUAGE:C>,$<BOOL:${C_${offered}}>>:${flag}>
                      $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<BOOL:${CXX_${offered}}>>:${flag}>)
endforeach()

string(JOIN " " shown ${fortify} ${preprocessor_flags} ${cxx_flags} ${linker_flags})
message(STATUS "Hardening flags from dpkg-buildflags: ${shown}")

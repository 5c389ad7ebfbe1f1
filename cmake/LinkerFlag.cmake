# grafo_check_linker_flag(FLAG VAR): VAR is true when a program links with
# FLAG (as the compiler driver passes it, -Wl,... for the linker) and
# neither the driver nor the linker says anything of it. CMake's own
# check_linker_flag only fails on an error, and a linker that does not do
# what a flag asks may just warn that it ignores it (binutils 2.40 for
# arm64: "-z pack-relative-relocs ignored"); such a flag is not used, so
# that no build prints the warning.
include(CheckCXXSourceCompiles)

function(grafo_check_linker_flag flag var)
  set(CMAKE_REQUIRED_LINK_OPTIONS "${flag}")
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("int main() { return 0; }" ${var}
    FAIL_REGEX "[Ww]arning" "ignored" "unrecogni[sz]ed" "unknown")
  set(${var} "${${var}}" PARENT_SCOPE)
  if(${var})
    message(STATUS "grafo: the linker takes ${flag}")
  else()
    message(STATUS "grafo: the linker does not take ${flag}: not used")
  endif()
endfunction()

# grafo_hardening(): the hardening that a distribution's build flags add,
# chosen by default for grafo's own build, so that a plain build ships with
# it too:
#   -fstack-protector-strong    canaries in functions with arrays on the stack
#   -fstack-clash-protection    large frames probed a page at a time
#   -fcf-protection (x86-64)    CET: endbr64 landing pads, IBT and SHSTK notes
#   -D_FORTIFY_SOURCE=2         checked copies and formats, where the size is known
#   -Wl,-z,relro,-z,now         full RELRO: relocations done at start, then read-only
# Each flag is used only where the compiler or linker accepts it. They go in
# front of CMAKE_CXX_FLAGS and the linker flags, so that the user's own
# CXXFLAGS and LDFLAGS, which CMake takes from there, come after them and
# have the last word (-fno-stack-protector, -U_FORTIFY_SOURCE, ...).
# _FORTIFY_SOURCE needs an optimised build, and the sanitizers put checks of
# their own in the functions it replaces, so those builds go without it; so
# do builds whose flags set it already.
include(CheckCXXCompilerFlag)
include(${CMAKE_CURRENT_LIST_DIR}/LinkerFlag.cmake)

function(grafo_hardening)
  set(compile "")
  set(flags -fstack-protector-strong -fstack-clash-protection)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    list(APPEND flags -fcf-protection)
  endif()
  foreach(flag IN LISTS flags)
    string(MAKE_C_IDENTIFIER "GRAFO_CXX_HAS${flag}" accepted)
    check_cxx_compiler_flag(${flag} ${accepted})
    if(${accepted})
      list(APPEND compile ${flag})
    endif()
  endforeach()
  # Build types are matched without case, as CMake itself matches them.
  string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
  if(type MATCHES "^(RELEASE|RELWITHDEBINFO|MINSIZEREL)$"
     AND NOT GRAFO_SANITIZE AND NOT GRAFO_TSAN AND NOT GRAFO_FUZZ
     AND NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    list(APPEND compile -D_FORTIFY_SOURCE=2)
  endif()

  set(link "")
  grafo_check_linker_flag("-Wl,-z,relro,-z,now" GRAFO_LINKER_HAS_RELRO_NOW)
  if(GRAFO_LINKER_HAS_RELRO_NOW)
    set(link "-Wl,-z,relro,-z,now")
  endif()

  list(JOIN compile " " compile)
  set(CMAKE_CXX_FLAGS "${compile} ${CMAKE_CXX_FLAGS}" PARENT_SCOPE)
  set(CMAKE_EXE_LINKER_FLAGS "${link} ${CMAKE_EXE_LINKER_FLAGS}" PARENT_SCOPE)
  set(CMAKE_SHARED_LINKER_FLAGS "${link} ${CMAKE_SHARED_LINKER_FLAGS}" PARENT_SCOPE)
  message(STATUS "grafo: hardening: ${compile} ${link}")
endfunction()

# What an install resolves at install time, in the prefix that it is given
# (cmake --install --prefix may give another than the tree was configured
# for): included by the first rule of every install, with
# cmake/InstallRecord.cmake, and by CMakeLists.txt for the build tree's man
# page. An install script runs with no policy set: these functions keep to
# the project's.
cmake_policy(VERSION 3.21)

# grafo_install_path(DIR OUT): the absolute form of an install directory,
# relative to the install's prefix or absolute, as file(INSTALL) resolves
# it.
function(grafo_install_path dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# grafo_normal_path(PATH OUT): PATH made absolute from the working
# directory, as a relative DESTDIR or prefix is taken, with no ".", "..",
# doubled or trailing "/"; empty stays empty.
function(grafo_normal_path path out)
  if(path STREQUAL "")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
  string(REGEX REPLACE "(.)/$" "\\1" path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# grafo_install_check_prefix(CONFIGURED LIBDIR MULTIARCH SHARED_PROGRAM
# RUNPATH [IMPLICIT...]): an install may be given another prefix than the
# tree was configured for (cmake --install --prefix); grafo.pc and the man
# page follow it, as they are written at install time. What was fixed at
# configure time cannot follow: the library directory, when CMake's rule
# would choose another under the new prefix (Debian's multiarch directory
# MULTIARCH is for /usr alone), and a shared program's RUNPATH, when the
# library directory would move into or out of the linker's own (IMPLICIT).
# Those installs are refused, saying how to configure.
function(grafo_install_check_prefix configured libdir multiarch shared_program runpath)
  grafo_normal_path("${configured}" configured)
  grafo_normal_path("${CMAKE_INSTALL_PREFIX}" prefix)
  if(prefix STREQUAL configured)
    return()
  endif()
  set(how "configure the build for it instead (cmake -DCMAKE_INSTALL_PREFIX=${prefix}, or make install prefix=${prefix})")
  if(NOT multiarch STREQUAL "" AND (libdir STREQUAL "lib" OR libdir STREQUAL multiarch))
    set(expected lib)
    if(prefix MATCHES "^/usr$")
      set(expected "${multiarch}")
    endif()
    if(NOT expected STREQUAL libdir)
      message(FATAL_ERROR "grafo: this build was configured for the prefix ${configured}, which puts the "
        "library in ${libdir}; under ${prefix} it goes in ${expected}: ${how}")
    endif()
  endif()
  if(shared_program AND NOT IS_ABSOLUTE "${libdir}")
    set(system OFF)
    if("${prefix}/${libdir}" IN_LIST ARGN)
      set(system ON)
    endif()
    if(runpath STREQUAL "" AND NOT system)
      message(FATAL_ERROR "grafo: this build's program was linked for ${configured}, where the library is "
        "in the linker's own directories; under ${prefix} it would not find the library: ${how}")
    elseif(NOT runpath STREQUAL "" AND system)
      message(FATAL_ERROR "grafo: this build's program was linked with a RUNPATH for ${configured}, which a "
        "program under ${prefix}/${libdir} must not carry: ${how}")
    endif()
  endif()
endfunction()

# _grafo_install_filled(TEMPLATE FILE DESTINATION): fills in TEMPLATE with
# the caller's variables as FILE beside it, and installs that in
# DESTINATION, relative to this install's prefix or absolute. The caller
# passes CMAKE_INSTALL_MANIFEST_FILES on to its own caller.
function(_grafo_install_filled template file destination)
  cmake_path(GET template PARENT_PATH dir)
  configure_file("${template}" "${dir}/${file}" @ONLY)
  grafo_install_path("${destination}" destination)
  file(INSTALL DESTINATION "${destination}" TYPE FILE FILES "${dir}/${file}")
  # file(INSTALL) lists what it wrote in this function's scope.
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

# grafo_man_path(PATH OUT): PATH as the man page's template takes it, in
# quotes: a backslash, a double quote and a space written as groff's
# escapes (the space one that filling never widens).
function(grafo_man_path path out)
  string(REPLACE "\\" "\\e" path "${path}")
  string(REPLACE "\"" "\\(dq" path "${path}")
  string(REPLACE " " "\\ " path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# grafo_install_man_page(TEMPLATE MANDIR DOCDIR): fills in TEMPLATE's
# @GRAFO_MAN_DOCDIR@ with DOCDIR under this install's prefix (as
# grafo_man_path writes it), and installs it as MANDIR/grafo.1.
function(grafo_install_man_page template mandir docdir)
  grafo_install_path("${docdir}" GRAFO_MAN_DOCDIR)
  grafo_man_path("${GRAFO_MAN_DOCDIR}" GRAFO_MAN_DOCDIR)
  _grafo_install_filled("${template}" man1/grafo.1 "${mandir}")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

# grafo_install_pc(TEMPLATE PCDIR): fills in TEMPLATE's @GRAFO_PC_PREFIX@
# with this install's prefix, each space written "\ " as pkg-config reads
# it, and installs it as PCDIR/grafo.pc.
function(grafo_install_pc template pcdir)
  string(REPLACE " " "\\ " GRAFO_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
  _grafo_install_filled("${template}" pkgconfig/grafo.pc "${pcdir}")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

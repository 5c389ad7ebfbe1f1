# Keeps, in the build tree, a record of each install made from it, which
# tools/uninstall.sh reads. CMake's own install_manifest.txt is rewritten by
# every full install and a component's manifest outlives later installs, so
# neither says what the installs so far have put where.
#
# cmake_install.cmake runs the two steps below, in one CMake process, as its
# first and its last rule, for every component:
#   grafo_record_begin(DIR...)  notes which of the directories that the
#       install may write into (DIR..., relative to the prefix or absolute)
#       and their parents do not exist yet;
#   grafo_record_end(RECORDS)   writes RECORDS/<time>-<random>.txt, one line
#       each, tab-separated:
#         destdir  <DESTDIR, or empty>
#         prefix   <the install's prefix>
#         component <the component, or empty for all>
#         file     <a path that the install wrote, without DESTDIR>
#         dir      <a directory that the install made, without DESTDIR>
#       A directory is listed only when it did not exist before the install
#       and holds a file that it wrote, deepest first; never DESTDIR
#       itself. An earlier record of the same destdir, prefix and component
#       is merged into the new one, so that installing again over an install
#       keeps one record of both.
# An install script runs with no policy set: these functions keep to the
# project's.
cmake_policy(VERSION 3.21)

# grafo_install_path(DIR OUT): the absolute form of an install directory,
# relative to the install's prefix or absolute, as file(INSTALL) resolves
# it; also what the install rule of grafo.pc uses.
function(grafo_install_path dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

function(grafo_record_begin)
  set(missing "")
  foreach(dir IN LISTS ARGN)
    grafo_install_path("${dir}" dir)
    cmake_path(NORMAL_PATH dir)
    string(REGEX REPLACE "(.)/$" "\\1" dir "${dir}")
    while(NOT EXISTS "$ENV{DESTDIR}${dir}")
      cmake_path(GET dir PARENT_PATH parent)
      if(parent STREQUAL dir)
        break()  # the root, DESTDIR itself, which is the caller's
      endif()
      list(APPEND missing "${dir}")
      set(dir "${parent}")
    endwhile()
  endforeach()
  set_property(GLOBAL PROPERTY GRAFO_RECORD_MISSING "${missing}")
endfunction()

# Reads the record at PATH into OUT_files, OUT_dirs and OUT_header (its
# lines that are neither).
function(_grafo_record_read path out)
  file(STRINGS "${path}" lines)
  set(files "")
  set(dirs "")
  set(header "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^file\t(.*)$")
      list(APPEND files "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^dir\t(.*)$")
      list(APPEND dirs "${CMAKE_MATCH_1}")
    else()
      string(APPEND header "${line}\n")
    endif()
  endforeach()
  set(${out}_files "${files}" PARENT_SCOPE)
  set(${out}_dirs "${dirs}" PARENT_SCOPE)
  set(${out}_header "${header}" PARENT_SCOPE)
endfunction()

function(grafo_record_end records)
  get_property(missing GLOBAL PROPERTY GRAFO_RECORD_MISSING)
  set(files "${CMAKE_INSTALL_MANIFEST_FILES}")
  set(made "")
  foreach(f IN LISTS files)
    cmake_path(GET f PARENT_PATH d)
    set(above "")
    # Up to the first that was there.
    while(d IN_LIST missing AND NOT d STREQUAL above)
      list(APPEND made "${d}")
      set(above "${d}")
      cmake_path(GET d PARENT_PATH d)
    endwhile()
  endforeach()
  set(header "destdir\t$ENV{DESTDIR}\nprefix\t${CMAKE_INSTALL_PREFIX}\ncomponent\t${CMAKE_INSTALL_COMPONENT}\n")

  file(GLOB earlier "${records}/*.txt")
  foreach(path IN LISTS earlier)
    _grafo_record_read("${path}" old)
    if(old_header STREQUAL header)
      list(APPEND files ${old_files})
      list(APPEND made ${old_dirs})
      file(REMOVE "${path}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES files)
  list(REMOVE_DUPLICATES made)
  # Deepest first, so that each directory is emptied before its parent.
  list(SORT made ORDER DESCENDING)

  set(text "${header}")
  foreach(f IN LISTS files)
    string(APPEND text "file\t${f}\n")
  endforeach()
  foreach(d IN LISTS made)
    string(APPEND text "dir\t${d}\n")
  endforeach()
  string(TIMESTAMP now "%Y%m%dT%H%M%S" UTC)
  string(RANDOM LENGTH 8 ALPHABET "0123456789abcdef" id)
  file(MAKE_DIRECTORY "${records}")
  file(WRITE "${records}/${now}-${id}.txt.part" "${text}")
  file(RENAME "${records}/${now}-${id}.txt.part" "${records}/${now}-${id}.txt")
endfunction()

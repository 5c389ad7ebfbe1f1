# Keeps, in the build tree, a record of each install made from it, which
# tools/uninstall.sh reads. CMake's own install_manifest.txt is rewritten by
# every full install, a component's manifest outlives later installs, and
# neither is written when an install fails, so none says what the installs
# so far have put where.
#
# cmake_install.cmake runs these in one CMake process, for every component:
#   grafo_install_check_prefix(...)  first (cmake/InstallPaths.cmake);
#   grafo_record_begin(RECORDS DIR...)  then: refuses a DESTDIR or prefix
#       that a record cannot hold, notes which of the directories that the
#       install may write into (DIR..., relative to the prefix or absolute)
#       and their parents do not exist yet, and from then on rewrites the
#       record, RECORDS/<time>-<random>.txt, after each file that the
#       install writes, so that an install that fails half-way still leaves
#       the record of what it wrote;
#   grafo_record_end()  last: marks the record complete.
#
# A record is lines of a key, a tab and a value that runs to the end of the
# line (so a value may hold tabs; no path holds a line break or a ';', which
# grafo_record_begin refuses):
#   grafo-install-record 2
#   destdir   <DESTDIR, absolute and normalised, or empty>
#   prefix    <the install's prefix, absolute and normalised>
#   component <the component, or empty for all>
#   state     complete, or incomplete while the install runs or if it failed
#   root      <an absolute install directory outside the prefix>, any number
# then, for each directory that holds a file the install wrote, or that the
# install made:
#   dir       <the directory, without DESTDIR>
#   real      <where DESTDIR and it led at the install, every link resolved>
#   made      (no value) when the install made it; never DESTDIR itself
#   file      <SHA-256>	<name>   each regular file it wrote there
#   link      <name>	<target>    each symbolic link it wrote there
# An install script runs with no policy set: these functions keep to the
# project's.
cmake_policy(VERSION 3.21)

include("${CMAKE_CURRENT_LIST_DIR}/InstallPaths.cmake")

function(grafo_record_begin records)
  foreach(what IN ITEMS "$ENV{DESTDIR}" "${CMAKE_INSTALL_PREFIX}")
    if(what MATCHES "[;\n]")
      string(REPLACE "\n" "\\n" shown "${what}")
      message(FATAL_ERROR "grafo: the install's DESTDIR or prefix, ${shown}, holds a ';' or a line break, "
        "which the record of the install cannot hold, nor uninstall find again: nothing was installed")
    endif()
  endforeach()
  grafo_normal_path("$ENV{DESTDIR}" destdir)
  grafo_normal_path("${CMAKE_INSTALL_PREFIX}" prefix)
  set(missing "")
  set(roots "")
  foreach(dir IN LISTS ARGN)
    if(IS_ABSOLUTE "${dir}")
      grafo_normal_path("${dir}" root)
      string(FIND "${root}/" "${prefix}/" at)
      if(NOT at EQUAL 0)
        list(APPEND roots "${root}")
      endif()
    endif()
    grafo_install_path("${dir}" dir)
    grafo_normal_path("${dir}" dir)
    while(NOT EXISTS "${destdir}${dir}")
      cmake_path(GET dir PARENT_PATH parent)
      if(parent STREQUAL dir)
        break()  # the root, DESTDIR itself, which is the caller's
      endif()
      list(APPEND missing "${dir}")
      set(dir "${parent}")
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES roots)
  string(TIMESTAMP now "%Y%m%dT%H%M%S" UTC)
  string(RANDOM LENGTH 8 ALPHABET "0123456789abcdef" id)
  set_property(GLOBAL PROPERTY GRAFO_RECORD "${records}/${now}-${id}.txt")
  set_property(GLOBAL PROPERTY GRAFO_RECORD_MISSING "${missing}")
  set(header "grafo-install-record\t2\ndestdir\t${destdir}\nprefix\t${prefix}\n")
  string(APPEND header "component\t${CMAKE_INSTALL_COMPONENT}\n")
  set_property(GLOBAL PROPERTY GRAFO_RECORD_HEADER "${header}")
  set_property(GLOBAL PROPERTY GRAFO_RECORD_DESTDIR "${destdir}")
  set_property(GLOBAL PROPERTY GRAFO_RECORD_ROOTS "${roots}")
  file(MAKE_DIRECTORY "${records}")
  variable_watch(CMAKE_INSTALL_MANIFEST_FILES _grafo_record_watch)
endfunction()

function(_grafo_record_watch variable access value)
  if(access STREQUAL "MODIFIED_ACCESS")
    _grafo_record_write(incomplete "${value}")
  endif()
endfunction()

function(grafo_record_end)
  _grafo_record_write(complete "${CMAKE_INSTALL_MANIFEST_FILES}")
endfunction()

# In _grafo_record_write's scope: key, the variable name part for directory
# D, whose entries_<key> starts empty and which joins dirs, the first time.
macro(_grafo_record_dir d)
  string(MD5 key "${d}")
  if(NOT DEFINED entries_${key})
    set(entries_${key} "")
    list(APPEND dirs "${d}")
  endif()
endmacro()

# Writes the record of FILES (as the manifest lists them, without DESTDIR)
# in STATE, replacing the one written before.
function(_grafo_record_write state files)
  get_property(record GLOBAL PROPERTY GRAFO_RECORD)
  get_property(missing GLOBAL PROPERTY GRAFO_RECORD_MISSING)
  get_property(header GLOBAL PROPERTY GRAFO_RECORD_HEADER)
  get_property(roots GLOBAL PROPERTY GRAFO_RECORD_ROOTS)
  get_property(destdir GLOBAL PROPERTY GRAFO_RECORD_DESTDIR)
  if(files STREQUAL "")
    return()
  endif()
  # Each file under its directory; each directory that the install made, up
  # to the first that was there.
  set(dirs "")
  foreach(f IN LISTS files)
    grafo_normal_path("${f}" f)
    cmake_path(GET f PARENT_PATH d)
    cmake_path(GET f FILENAME name)
    _grafo_record_dir("${d}")
    set(path "${destdir}${f}")
    if(IS_SYMLINK "${path}")
      file(READ_SYMLINK "${path}" target)
      string(APPEND entries_${key} "link\t${name}\t${target}\n")
    elseif(EXISTS "${path}" AND NOT IS_DIRECTORY "${path}")
      file(SHA256 "${path}" hash)
      string(APPEND entries_${key} "file\t${hash}\t${name}\n")
    endif()
    set(above "")
    while(d IN_LIST missing AND NOT d STREQUAL above)
      _grafo_record_dir("${d}")
      set(made_${key} ON)
      set(above "${d}")
      cmake_path(GET d PARENT_PATH d)
    endwhile()
  endforeach()

  set(text "${header}state\t${state}\n")
  foreach(root IN LISTS roots)
    string(APPEND text "root\t${root}\n")
  endforeach()
  foreach(d IN LISTS dirs)
    string(MD5 key "${d}")
    file(REAL_PATH "${destdir}${d}" real)
    string(APPEND text "dir\t${d}\nreal\t${real}\n")
    if(made_${key})
      string(APPEND text "made\n")
    endif()
    string(APPEND text "${entries_${key}}")
  endforeach()
  file(WRITE "${record}.part" "${text}")
  file(RENAME "${record}.part" "${record}")
endfunction()

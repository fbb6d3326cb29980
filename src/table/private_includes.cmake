# The engine's format layer (src/table/format/) is private to the engine: a file of
# src/ outside src/table that includes a header of it fails the build, naming the
# file and the header. Callers use the public headers of src/table.
#
# Included from src/table/CMakeLists.txt: defines vemo_check_private_includes() and
# runs it once every library is known. Run with `cmake -P`, this file is the scan.

# Files outside the engine that may include the format layer, each for its reason:
set(VEMO_FORMAT_ALLOWED
  # Backup and restore copy table, memo and index files byte for byte while holding
  # the table's FoxPro lock positions (format/locks.h), so no writer is half-way.
  data/upkeep/backup.cpp
  data/upkeep/restore.cpp
  # Re-indexing writes each table's index file anew with the engine's bulk index
  # builder (format/cdx.h, cdx_build.h) over the table opened as a bare store.
  data/upkeep/indexing.cpp
)

if(CMAKE_SCRIPT_MODE_FILE)
  # cmake -DVEMO_SRC=<src folder> -DVEMO_STAMP=<file> -P private_includes.cmake
  cmake_minimum_required(VERSION 3.25)
  file(REMOVE ${VEMO_STAMP})  # a failed scan leaves none, so the next build scans again
  file(GLOB_RECURSE files RELATIVE ${VEMO_SRC} ${VEMO_SRC}/*.h ${VEMO_SRC}/*.cpp)
  set(found "")
  foreach(f ${files})
    if(f MATCHES "^table/" OR f IN_LIST VEMO_FORMAT_ALLOWED)
      continue()
    endif()
    file(STRINGS ${VEMO_SRC}/${f} lines REGEX "table/format/")
    foreach(l ${lines})
      if(l MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]table/format/([^\">]*)")
        string(APPEND found "\n  src/${f}: table/format/${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endforeach()
  if(found)
    message(FATAL_ERROR "The table engine's format layer is private to src/table; "
                        "include the public headers of src/table instead:${found}")
  endif()
  file(TOUCH ${VEMO_STAMP})
  return()
endif()

# Adds the scan as a build step that every library of src/ waits for; it runs again
# whenever a file of src/ changes (or is added).
function(vemo_check_private_includes)
  set(src ${PROJECT_SOURCE_DIR}/src)
  file(GLOB_RECURSE watched CONFIGURE_DEPENDS ${src}/*.h ${src}/*.cpp)
  set(stamp ${PROJECT_BINARY_DIR}/private_includes.stamp)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DVEMO_SRC=${src} -DVEMO_STAMP=${stamp}
            -P ${script}
    DEPENDS ${watched} ${script}
    COMMENT "Checking includes of the table engine's format layer"
    VERBATIM)
  add_custom_target(vemo_private_includes DEPENDS ${stamp})
  get_property(libs GLOBAL PROPERTY VEMO_ROUTINE_LIBS)
  foreach(lib ${libs})
    foreach(t ${lib} ${lib}_forms)
      if(TARGET ${t})
        get_target_property(type ${t} TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
          add_dependencies(${t} vemo_private_includes)
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL vemo_check_private_includes)

# Checks the includes of one library's files against its rule; run by the build
# (see vemo_check_includes in the top CMakeLists.txt) as
#   cmake -DRULE=<rule file> -DSTAMP=<stamp file> -P check_includes.cmake
# The rule file sets
#   VEMO_LIB        the library, for the messages
#   VEMO_DECLARED   where its dependencies are declared
#   VEMO_FILES      the files to check
#   VEMO_ALLOWED    the folders under src/ it may include from
#   VEMO_ORDER      the libraries under src/, lowest first, and VEMO_RANK its place
#   VEMO_FORMS      ON when it may include headers under a forms/ folder
#   VEMO_PRIVATE    refused prefixes, each as <prefix>=<owner library>
#   VEMO_PRIVATE_FILES  files that may include one all the same, as <prefix>=<file>
# An include "a/b.h" is checked when it names a folder ("ui_x.h" and system
# headers are not). Every include against the rule is reported as
# <file>:<line>: error: ..., then the check fails; the stamp is written only when
# it passes.
cmake_minimum_required(VERSION 3.25)
include(${RULE})

set(found 0)
string(REPLACE ";" ", " allowed_text "${VEMO_ALLOWED}")

function(vemo_line_of file text out)
  file(READ ${file} content)
  string(FIND "${content}" "${text}" at)
  set(${out} 0 PARENT_SCOPE)
  if(at LESS 0)
    return()
  endif()
  string(SUBSTRING "${content}" 0 ${at} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks n)
  math(EXPR n "${n} + 1")
  set(${out} ${n} PARENT_SCOPE)
endfunction()

foreach(file ${VEMO_FILES})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/[^\"]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" inc "${line}")
    string(REGEX REPLACE "/.*$" "" folder "${inc}")
    set(why "")
    if(NOT folder IN_LIST VEMO_ALLOWED)
      list(FIND VEMO_ORDER "${folder}" rank)
      if(rank LESS 0)
        set(why "${folder}/ is no library that ${VEMO_LIB} depends on")
      elseif(rank GREATER VEMO_RANK)
        string(CONCAT why "against the order of subsystems: ${folder} is above ${VEMO_LIB}; "
                          "a lower subsystem opens a higher one's forms and routines by name "
                          "through the registry")
      else()
        string(CONCAT why "${VEMO_LIB} does not depend on ${folder}: declare it in the DEPENDS "
                          "of ${VEMO_DECLARED}, or move what is needed")
      endif()
      string(APPEND why " (${VEMO_LIB} may include ${allowed_text})")
    elseif(NOT VEMO_FORMS AND inc MATCHES "(^|/)forms/")
      set(why "${VEMO_LIB} is a routine library: it includes no forms")
    else()
      foreach(rule ${VEMO_PRIVATE})
        string(REGEX REPLACE "=.*$" "" prefix "${rule}")
        string(REGEX REPLACE "^[^=]*=" "" owner "${rule}")
        string(FIND "${inc}" "${prefix}" at)
        if(at EQUAL 0 AND NOT "${prefix}=${file}" IN_LIST VEMO_PRIVATE_FILES)
          set(why "${prefix} is private to ${owner}: use its public headers")
          break()
        endif()
      endforeach()
    endif()
    if(why)
      vemo_line_of(${file} "${line}" n)
      message("${file}:${n}: error: #include \"${inc}\": ${why}")
      math(EXPR found "${found} + 1")
    endif()
  endforeach()
endforeach()

if(found GREATER 0)
  message(FATAL_ERROR "${VEMO_LIB}: ${found} include(s) against its rule")
endif()
file(TOUCH ${STAMP})

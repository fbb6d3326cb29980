# The include check (check_includes.cmake) on a table of cases: a library's file
# with one include line, the rule it is checked under, and the outcome (empty:
# passes and writes its stamp; otherwise the error line it must print, after
# "<file>:<line>: error: "). Run by CTest as
#   cmake -DSCRIPT=<check_includes.cmake> -DWORK=<scratch folder> -P check_includes_test.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(order "base;table;runtime;platform;data;startup;common;output;ledger")
set(failures 0)

# check(<name> <forms ON/OFF> <private> <include line> <expected>); the files that
# may include a private header all the same are in `private_files`.
set(private_files "")
function(check name forms private line expected)
  set(file ${WORK}/${name}.h)
  # The include on line 4, after two lines that the check passes over.
  file(WRITE ${file} "#pragma once\n#include <vector>\n#include \"ui_common.h\"\n${line}\n")
  set(lib vemo_common)
  if(forms)
    set(lib vemo_common_forms)
  endif()
  file(WRITE ${WORK}/${name}.cmake
"set(VEMO_LIB ${lib})
set(VEMO_DECLARED src/common/CMakeLists.txt)
set(VEMO_ALLOWED base;table;runtime;platform;data;common)
set(VEMO_ORDER ${order})
set(VEMO_RANK 6)
set(VEMO_FORMS ${forms})
set(VEMO_PRIVATE \"${private}\")
set(VEMO_PRIVATE_FILES \"${private_files}\")
set(VEMO_FILES \"${file}\")
")
  set(stamp ${WORK}/${name}.stamp)
  execute_process(COMMAND ${CMAKE_COMMAND} -DRULE=${WORK}/${name}.cmake -DSTAMP=${stamp}
                          -P ${SCRIPT}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(problem "")
  if(expected STREQUAL "")
    if(NOT rc EQUAL 0 OR NOT EXISTS ${stamp})
      set(problem "refused an include it allows:\n${err}")
    endif()
  else()
    string(FIND "${err}" "${file}:4: error: ${expected}" at)
    if(rc EQUAL 0 OR EXISTS ${stamp})
      set(problem "let the include pass")
    elseif(at LESS 0)
      set(problem "did not print \"${file}:4: error: ${expected}\" but:\n${err}")
    endif()
  endif()
  if(problem)
    message(SEND_ERROR "${name} (${line}): the check ${problem}")
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
  endif()
endfunction()

set(higher "against the order of subsystems: ledger is above vemo_common")
set(undeclared "vemo_common does not depend on startup: declare it in the DEPENDS of src/common/CMakeLists.txt")

check(own           OFF "" "#include \"common/picklist.h\"" "")
check(layer         OFF "" "#include \"table/area.h\"" "")
check(dependency    OFF "" "#include \"data/open.h\"" "")
check(spaced        OFF "" "  #  include  \"data/open.h\"  // why" "")
check(system_header OFF "" "#include <ledger/journal.h>" "")
check(higher        OFF "" "#include \"ledger/journal.h\"" "#include \"ledger/journal.h\": ${higher}")
check(higher_spaced OFF "" "  # include \"ledger/rows.h\"" "#include \"ledger/rows.h\": ${higher}")
check(undeclared    OFF "" "#include \"startup/names.h\"" "#include \"startup/names.h\": ${undeclared}")
check(no_library    OFF "" "#include \"app/start.h\"" "#include \"app/start.h\": app/ is no library")
check(routine_form  OFF "" "#include \"platform/forms/form.h\""
      "#include \"platform/forms/form.h\": vemo_common is a routine library: it includes no forms")
check(own_form      OFF "" "#include \"common/forms/actlst.h\""
      "#include \"common/forms/actlst.h\": vemo_common is a routine library")
check(forms_form    ON  "" "#include \"data/forms/x.h\"" "")
check(forms_higher  ON  "" "#include \"ledger/forms/actdet.h\""
      "#include \"ledger/forms/actdet.h\": against the order of subsystems: ledger is above vemo_common_forms")
check(private       OFF "table/format/=vemo_table" "#include \"table/format/dbf.h\""
      "#include \"table/format/dbf.h\": table/format/ is private to vemo_table")
check(private_other OFF "table/format/=vemo_table" "#include \"table/formats.h\"" "")
set(private_files "table/format/=${WORK}/private_allowed.h")
check(private_allowed OFF "table/format/=vemo_table" "#include \"table/format/dbf.h\"" "")
check(private_refused OFF "table/format/=vemo_table" "#include \"table/format/dbf.h\""
      "#include \"table/format/dbf.h\": table/format/ is private to vemo_table")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the include check failed")
endif()

# Runs a program and fails unless it exits with EXPECTED, its standard error
# holds every text of STDERR_HOLDS ("|"-separated) and, when given, every
# file of FILES ("|"-separated) exists afterwards (they are removed before
# the run).
#   cmake -DEMULATOR=... -DPROGRAM=... -DARGS=a|b -DEXPECTED=2 -DSTDERR_HOLDS=usage -P check_exit_code.cmake
# (arguments separated by "|").
string(REPLACE "|" ";" ARGS "${ARGS}")
string(REPLACE "|" ";" FILES "${FILES}")
foreach(file IN LISTS FILES)
  file(REMOVE ${file})
endforeach()
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGS}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status STREQUAL EXPECTED)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECTED}\nstdout:\n${out}\nstderr:\n${err}")
endif()
string(REPLACE "|" ";" STDERR_HOLDS "${STDERR_HOLDS}")
foreach(text IN LISTS STDERR_HOLDS)
  string(FIND "${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "standard error lacks '${text}':\n${err}")
  endif()
endforeach()
foreach(file IN LISTS FILES)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} was not written\nstderr:\n${err}")
  endif()
endforeach()

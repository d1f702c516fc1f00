# Runs the battle bench twice and compares its last lines without the speed figure.
# -DBENCH=<program> -DLEVEL=<n> -DSEED=<s> [-DRESULT=win|loss]
foreach(run 1 2)
  execute_process(COMMAND ${BENCH} --level ${LEVEL} --seed ${SEED}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run}: battle_bench exited with ${rc}")
  endif()
  string(STRIP "${out}" out)
  string(REGEX REPLACE ".*\n" "" last "${out}")
  string(REGEX REPLACE ", *\"sim_speed\": *[0-9.eE+-]+" "" line${run} "${last}")
  message(STATUS "run ${run}: ${last}")
endforeach()
if(NOT line1 STREQUAL line2)
  message(FATAL_ERROR "the two runs differ:\n  ${line1}\n  ${line2}")
endif()
if(DEFINED RESULT AND NOT line1 MATCHES "\"result\": *\"${RESULT}\"")
  message(FATAL_ERROR "expected result ${RESULT}: ${line1}")
endif()

# Runs the campaign twice over levels 1..TO with one seed: the two CSVs must be the same and
# the run must meet its targets (the campaign's own exit code checks them).
# -DCAMPAIGN=<program> -DOUT=<dir> -DSEED=<s> -DTO=<level> -DFIRST_TRY=<rate> -DMAX_TRIES=<n>
foreach(run 1 2)
  file(REMOVE_RECURSE ${OUT}/run${run})
  execute_process(COMMAND ${CAMPAIGN} --seed ${SEED} --player reference --to ${TO} --out ${OUT}/run${run}
                          --expect-first-try ${FIRST_TRY} --expect-max-tries ${MAX_TRIES}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
  message(STATUS "run ${run}:\n${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run}: campaign exited with ${rc} (3 a stalled battle, 4 a target missed)")
  endif()
  file(READ ${OUT}/run${run}/campaign_t0_s${SEED}_reference.csv csv${run})
  if(NOT EXISTS ${OUT}/run${run}/campaign_t0_s${SEED}_reference.png)
    message(FATAL_ERROR "run ${run}: no plot")
  endif()
endforeach()
if(NOT csv1 STREQUAL csv2)
  message(FATAL_ERROR "the two runs differ:\n${csv1}\n---\n${csv2}")
endif()

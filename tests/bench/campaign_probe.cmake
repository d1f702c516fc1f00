# A probed level plays the same battle whether it is the first battle of the run or follows
# others: the same profile and seed give the same kills, turns and charges spent.
# -DCAMPAIGN=<program> -DOUT=<dir>
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
# One profile for every level of the second table: the first hero with full cards, one super
# shot and one spell charge.
set(cards "table,level,hero,ball,hp,effect,super,spell,super_energy,spell_energy\n")
foreach(level RANGE 221 230)
  string(APPEND cards "1,${level},0,5,5,5,1,1,0,0\n")
endforeach()
file(WRITE ${OUT}/cards.csv "${cards}")
foreach(from 221 230)
  execute_process(COMMAND ${CAMPAIGN} --cards ${OUT}/cards.csv --seed 5 --table 1 --from ${from} --to 230 --out ${OUT}/from${from}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT (rc EQUAL 0 OR rc EQUAL 4))
    message(FATAL_ERROR "from ${from}: campaign exited with ${rc}")
  endif()
  file(STRINGS ${OUT}/from${from}/campaign_t1_s5_reference.csv lines REGEX "^230,")
  # first_try_win, kills, turns, supers, spells: the battle itself (the stamina columns follow
  # the fake clock, which the earlier battles moved on).
  string(REPLACE "," ";" cells "${lines}")
  list(GET cells 3 win)
  list(GET cells 16 kills)
  list(GET cells 17 turns)
  list(GET cells 20 supers)
  list(GET cells 21 spells)
  set(battle${from} "win ${win} kills ${kills} turns ${turns} supers ${supers} spells ${spells}")
  message(STATUS "level 230 after levels from ${from}: ${battle${from}}")
endforeach()
if(NOT battle221 STREQUAL battle230)
  message(FATAL_ERROR "level 230 played differently after other battles:\n${battle221}\n${battle230}")
endif()

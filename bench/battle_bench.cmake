# A headless battle played by a simple seeded player: one JSON line with the result and the
# simulated seconds per real second. A plain program, not a Google Benchmark.
add_executable(battle_bench ${CMAKE_CURRENT_LIST_DIR}/battle_bench.cpp)
target_link_libraries(battle_bench PRIVATE qv_scenes qv_render qv_bench_player)
target_compile_definitions(battle_bench PRIVATE QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
# The same level and seed give the same line on every run (sim_speed aside).
add_test(NAME battle_bench_repeatable
         COMMAND ${CMAKE_COMMAND} -DBENCH=$<TARGET_FILE:battle_bench> -DLEVEL=1 -DSEED=1 -DRESULT=win
                 -P ${CMAKE_SOURCE_DIR}/tests/battle/shots/bench_repeat.cmake)
set_tests_properties(battle_bench_repeatable PROPERTIES TIMEOUT 300)

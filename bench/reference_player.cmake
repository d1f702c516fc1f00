# The players of the benches and the tests: the simple one, the casual and the reference
# player, and the loop that plays a loaded battle to its end.
add_library(qv_bench_player STATIC ${CMAKE_CURRENT_LIST_DIR}/reference_player.cpp)
target_include_directories(qv_bench_player PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(qv_bench_player PUBLIC qv_levelflow)

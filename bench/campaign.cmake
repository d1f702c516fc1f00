# A new profile climbs the levels through the meta game's rules: a CSV and a PNG of the curve.
add_executable(campaign ${CMAKE_CURRENT_LIST_DIR}/campaign.cpp)
target_link_libraries(campaign PRIVATE qv_scenes qv_bench_player)
target_compile_definitions(campaign PRIVATE QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
# The first chapter's curve for the reference player: twice with one seed, the same CSV, and
# the chapter's targets met.
add_test(NAME campaign_chapter1
         COMMAND ${CMAKE_COMMAND} -DCAMPAIGN=$<TARGET_FILE:campaign> -DOUT=${CMAKE_BINARY_DIR}/campaign_test
                 -DSEED=1 -DTO=25 -DFIRST_TRY=0.88 -DMAX_TRIES=3
                 -P ${CMAKE_SOURCE_DIR}/tests/bench/campaign_check.cmake)
set_tests_properties(campaign_chapter1 PROPERTIES TIMEOUT 900)
# Two seeds of both tables on one worker and on four: the same merged CSV.
add_test(NAME campaign_jobs
         COMMAND ${CMAKE_COMMAND} -DCAMPAIGN=$<TARGET_FILE:campaign> -DOUT=${CMAKE_BINARY_DIR}/campaign_jobs_test
                 -DTO=12 -P ${CMAKE_SOURCE_DIR}/tests/bench/campaign_jobs.cmake)
set_tests_properties(campaign_jobs PROPERTIES TIMEOUT 600)
# A probed level: the same battle after other battles as when it comes first.
add_test(NAME campaign_probe_alone
         COMMAND ${CMAKE_COMMAND} -DCAMPAIGN=$<TARGET_FILE:campaign> -DOUT=${CMAKE_BINARY_DIR}/campaign_probe_test
                 -P ${CMAKE_SOURCE_DIR}/tests/bench/campaign_probe.cmake)
set_tests_properties(campaign_probe_alone PROPERTIES TIMEOUT 300)

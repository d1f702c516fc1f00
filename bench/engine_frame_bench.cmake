# The top level defines qv_bench after it reads this folder; define the same one when this
# file comes first so the benchmark still builds.
if(NOT COMMAND qv_bench)
  function(qv_bench name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
    target_compile_definitions(${name} PRIVATE QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endfunction()
endif()
qv_bench(engine_frame_bench SOURCES engine_frame_bench.cpp LIBS qv_tween qv_engine)

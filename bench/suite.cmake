# The engine's speed beside the physics-only baseline (the same battles on Box2D alone), the
# menu, allocations and cold start, in one process and one run. A plain program.
add_executable(suite ${CMAKE_CURRENT_LIST_DIR}/suite.cpp)
target_link_libraries(suite PRIVATE qv_scenes qv_render ${BOX2D_LIB})
target_include_directories(suite PRIVATE ${CMAKE_SOURCE_DIR} ${BOX2D_INCLUDE_DIR})
target_compile_definitions(suite PRIVATE QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

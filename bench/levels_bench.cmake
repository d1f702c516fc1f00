qv_bench(levels_bench SOURCES levels_bench.cpp LIBS qv_core qv_engine)

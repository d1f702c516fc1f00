qv_bench(prefs_bench SOURCES prefs_bench.cpp LIBS qv_prefs qv_crypto qv_engine)

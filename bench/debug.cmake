pomvale_add_bench(bench_debug SOURCES debug/DebugPagesBench.cpp LIBS halvern_debug test_support)

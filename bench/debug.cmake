pomvale_add_bench(bench_debug SOURCES debug/DebugPagesBench.cpp LIBS pomvale_app test_support)

pomvale_add_bench(bench_debug SOURCES debug/DebugPagesBench.cpp LIBS pomvale_app test_support)
pomvale_add_bench(bench_debug_tools SOURCES debug/DebugToolsBench.cpp LIBS pomvale_app test_support)

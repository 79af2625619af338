pomvale_add_bench(bench_ui SOURCES ui/UiBench.cpp LIBS test_support)

pomvale_add_bench(bench_engine_io SOURCES engine/io/Base64Bench.cpp LIBS engine)
pomvale_add_bench(bench_engine_core SOURCES engine/core/FrameLoopBench.cpp engine/core/ObjectStoreBench.cpp LIBS test_support)
pomvale_add_bench(bench_engine_physics SOURCES engine/physics/OverlapBench.cpp LIBS test_support)

pomvale_add_bench(bench_engine_entities SOURCES engine/entities/EntityStoreBench.cpp LIBS engine)
pomvale_add_bench(bench_ecsgame SOURCES ECSGame/GameLoopBench.cpp LIBS halvern_ecsgame test_support)
pomvale_add_bench(bench_save_file SOURCES ECSGame/SaveFileBench.cpp
  ${PROJECT_SOURCE_DIR}/tests/ECSGame/ECS_SAVE_MIGRATION/SaveTestTypes.cpp LIBS halvern_ecsgame)
pomvale_add_bench(bench_money SOURCES ECSGame/MoneyControllerBench.cpp LIBS halvern_ecsgame test_support)

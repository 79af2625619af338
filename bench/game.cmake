pomvale_add_bench(bench_game SOURCES game/GameRootBench.cpp LIBS game_test_support)
pomvale_add_bench(bench_game_depots SOURCES game/DepotsBench.cpp LIBS game_test_support)
# The garden played through its tutorial, which the garden's benchmarks and the drawn ones start from.
add_library(bench_played_garden STATIC game/PlayedGarden.cpp)
target_include_directories(bench_played_garden PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(bench_played_garden PUBLIC pomvale_app test_support PRIVATE project_warnings)
pomvale_add_bench(bench_garden SOURCES game/GardenBench.cpp LIBS bench_played_garden)

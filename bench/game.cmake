pomvale_add_bench(bench_game SOURCES game/GameRootBench.cpp
  ${PROJECT_SOURCE_DIR}/app/RegisterTypes.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/GameFixture.cpp
  ${PROJECT_SOURCE_DIR}/tests/kit/KitTestSupport.cpp
  LIBS pomvale_game pomvale_game_debug halvern_debug test_support)
pomvale_add_bench(bench_game_depots SOURCES game/DepotsBench.cpp
  ${PROJECT_SOURCE_DIR}/app/RegisterTypes.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/GameFixture.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/depots/ScalesScene.cpp
  ${PROJECT_SOURCE_DIR}/tests/kit/KitTestSupport.cpp
  LIBS pomvale_game pomvale_game_debug halvern_debug test_support)
pomvale_add_bench(bench_garden SOURCES game/GardenBench.cpp game/PlayedGarden.cpp LIBS pomvale_app test_support)

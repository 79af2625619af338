# The renderer offscreen: a garden of 500 mesh renderers and 300 UI widgets at 540 x 960, and the
# real garden in play.
if(POMVALE_WINDOW AND TARGET test_support)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(POMVALE_BENCH_IMGUI REQUIRED IMPORTED_TARGET imgui)
  pomvale_add_bench(bench_render SOURCES render/RenderBench.cpp LIBS test_support PkgConfig::POMVALE_BENCH_IMGUI)
  pomvale_add_bench(bench_garden_render SOURCES render/GardenRenderBench.cpp LIBS bench_played_garden)
  pomvale_add_bench(bench_panel_render SOURCES render/PanelRenderBench.cpp LIBS bench_played_garden)
endif()

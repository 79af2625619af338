# The layer orders of the sources, each written here once, bottom first: a folder may include and link
# the folders before it in its order and none after it. The build reads them (the top-level, engine and
# test trees add their folders in these orders), and so does scripts/check_layers.sh, which fails on an
# include against them and on a source or test folder that is on none of them.

# The top-level folders: the toolkit (engine up to debug), the kit and the game on it, app on top.
set(POMVALE_LAYERS engine foundation ui services ECSGame debug kit game app)

# The engine's facilities, one library each (engine_base, engine_math ...), from base up to runtime,
# which wires the services, and render, whose window and frame loop drive a runtime.
set(POMVALE_ENGINE_FACILITIES base math time io platform reflect core tasks physics scene assets animation graphics ui tween
    rig entities mail runtime render)

# Run as a script (cmake -P), it prints each order on a line of its own: its name, then its folders.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  foreach(order POMVALE_LAYERS POMVALE_ENGINE_FACILITIES)
    list(JOIN ${order} " " folders)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${order} ${folders}")
  endforeach()
endif()

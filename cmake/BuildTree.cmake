# How the build walks its folders, and what it tells the layer check about them.
#
# A folder names its subfolders once, with pomvale_add_subfolders; a name that names no folder (or one without a
# CMakeLists.txt) fails the configure. The test tree adds the folders of tests/ that mirror them with
# pomvale_add_test_subfolders, so that no list of subfolders is written twice. At the end of the configure,
# pomvale_list_build_sources writes into the build folder every folder the build added and every source of every
# target, which scripts/check_layers.sh compares with the tree: a source on no target is never built, however its
# name may stand in a list or a comment.

# The key under which the subfolders of a folder are kept (its path from the top, "" for the top).
function(pomvale_subfolders_key folder result)
  file(RELATIVE_PATH here "${PROJECT_SOURCE_DIR}" "${folder}")
  string(MAKE_C_IDENTIFIER "POMVALE_SUBFOLDERS_${here}" key)
  set(${result} ${key} PARENT_SCOPE)
endfunction()

# pomvale_add_subfolders(NAME...): adds the named subfolders of the current folder, in this order.
function(pomvale_add_subfolders)
  pomvale_subfolders_key("${CMAKE_CURRENT_SOURCE_DIR}" key)
  set_property(GLOBAL PROPERTY ${key} ${ARGN})
  foreach(dir ${ARGN})
    add_subdirectory(${dir})
  endforeach()
endfunction()

# pomvale_add_test_subfolders(): in a folder of tests/, adds its subfolders that mirror those the source folder of
# the same path added, each that holds tests (a CMakeLists.txt).
function(pomvale_add_test_subfolders)
  file(RELATIVE_PATH here "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
  pomvale_subfolders_key("${PROJECT_SOURCE_DIR}/${here}" key)
  get_property(dirs GLOBAL PROPERTY ${key})
  foreach(dir ${dirs})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# pomvale_folders_below(DIR RESULT): DIR and every folder the build added below it, parents first.
function(pomvale_folders_below dir result)
  set(folders ${dir})
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    pomvale_folders_below(${subdir} below)
    list(APPEND folders ${below})
  endforeach()
  set(${result} ${folders} PARENT_SCOPE)
endfunction()

# pomvale_targets_below(DIR RESULT): the targets defined in DIR and in every folder below it.
function(pomvale_targets_below dir result)
  pomvale_folders_below(${dir} folders)
  set(all "")
  foreach(folder ${folders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND all ${targets})
  endforeach()
  set(${result} ${all} PARENT_SCOPE)
endfunction()

# pomvale_list_build_sources(): writes <build>/BuildSources.txt once the build has been generated: the source folder
# it was configured from ("top <path>"), each folder it added ("folder <path>") and each source of each target
# ("source <path>"), the paths from the top of the sources. Called last, when every target has its sources.
function(pomvale_list_build_sources)
  file(REAL_PATH "${PROJECT_SOURCE_DIR}" top)
  set(lines "top ${top}\n")
  pomvale_folders_below(${PROJECT_SOURCE_DIR} folders)
  foreach(folder ${folders})
    file(RELATIVE_PATH path "${PROJECT_SOURCE_DIR}" "${folder}")
    if(path STREQUAL "")
      set(path .)
    endif()
    string(APPEND lines "folder ${path}\n")
  endforeach()
  pomvale_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(sources ${target} SOURCES)
    if(NOT sources)
      continue()
    endif()
    get_target_property(base ${target} SOURCE_DIR)
    foreach(source ${sources})
      if(source MATCHES "\\$<")
        # Known only once generated: the generator expression gives the path.
        string(APPEND lines "source $<PATH:RELATIVE_PATH,$<PATH:ABSOLUTE_PATH,NORMALIZE,${source},${base}>,${PROJECT_SOURCE_DIR}>\n")
      else()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${base}" NORMALIZE OUTPUT_VARIABLE absolute)
        file(RELATIVE_PATH path "${PROJECT_SOURCE_DIR}" "${absolute}")
        string(APPEND lines "source ${path}\n")
      endif()
    endforeach()
  endforeach()
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/BuildSources.txt CONTENT "${lines}")
endfunction()

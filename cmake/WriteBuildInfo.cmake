# The build's own facts for the BuildInfo settings asset, written when the build configures: the
# commit the sources are checked out at, the build number (the number of commits up to it) and
# the date in the form dd.MM.yy, so the build description names the build that runs. Sources that
# are no git checkout of their own (an unpacked archive, even one inside another checkout), or a
# machine without git, still configure: the commit is then empty and the build number "0".
# The file is written only when its text changes, so a configure that finds the same facts leaves
# the asset untouched.
#
# Used by the top-level CMakeLists.txt, and as a script (cmake -DSOURCE_DIR=... -DOUTPUT=... -P
# this file), which is how its test runs it.

function(pomvale_write_build_info source_dir output)
  set(commit "")
  set(number "0")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${source_dir}" rev-parse --show-toplevel
      OUTPUT_VARIABLE top RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    file(REAL_PATH "${source_dir}" here)
    if(NOT failed AND NOT top STREQUAL "")
      file(REAL_PATH "${top}" top)
    endif()
    if(NOT failed AND top STREQUAL here)
      execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${source_dir}" rev-parse --verify HEAD
        OUTPUT_VARIABLE head RESULT_VARIABLE no_head OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${source_dir}" rev-list --count HEAD
        OUTPUT_VARIABLE count RESULT_VARIABLE no_count OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      # Only what reads as a commit and a count goes into the asset's JSON text.
      if(NOT no_head AND head MATCHES "^[0-9a-f]+$")
        set(commit "${head}")
      endif()
      if(NOT no_count AND count MATCHES "^[0-9]+$")
        set(number "${count}")
      endif()
    endif()
  endif()
  string(TIMESTAMP date "%d.%m.%y")
  file(CONFIGURE OUTPUT "${output}" CONTENT
    "{\"commitHash\": \"${commit}\", \"buildVersion\": \"${number}\", \"builtFrom\": \"Local\", \"dateString\": \"${date}\"}\n")
endfunction()

# The git files that change with every commit and checkout, for a configure that follows them.
function(pomvale_build_info_depends source_dir result)
  set(files "")
  find_package(Git QUIET)
  if(GIT_FOUND)
    foreach(path HEAD logs/HEAD)
      execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${source_dir}" rev-parse --path-format=absolute --git-path ${path}
        OUTPUT_VARIABLE file RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(NOT failed AND EXISTS "${file}")
        list(APPEND files "${file}")
      endif()
    endforeach()
  endif()
  set(${result} "${files}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DEFINED SOURCE_DIR OR NOT DEFINED OUTPUT)
    message(FATAL_ERROR "WriteBuildInfo: needs -DSOURCE_DIR=<sources> and -DOUTPUT=<file>")
  endif()
  pomvale_write_build_info("${SOURCE_DIR}" "${OUTPUT}")
endif()

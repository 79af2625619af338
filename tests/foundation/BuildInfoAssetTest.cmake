# The build's facts as the build writes them into the BuildInfo asset when it configures, run as a
# script by CTest: sources in a git checkout of their own name their commit, its count and the
# date; sources that are no checkout of their own (here inside the build folder, itself inside a
# checkout) still give a whole asset, with no commit and build number "0". A script that fails
# to write stops with the reason.
#   cmake -DSCRIPT=<cmake/WriteBuildInfo.cmake> -DWORK=<scratch folder> -P BuildInfoAssetTest.cmake

include("${SCRIPT}")
set(failures 0)
macro(expect_match what value pattern)
  if(NOT "${value}" MATCHES "${pattern}")
    message(SEND_ERROR "${what}: '${value}' does not match '${pattern}'")
    math(EXPR failures "${failures} + 1")
  endif()
endmacro()
function(read_asset file prefix)
  file(READ "${file}" text)
  foreach(key commitHash buildVersion builtFrom dateString)
    string(JSON value ERROR_VARIABLE missing GET "${text}" ${key})
    if(missing)
      message(SEND_ERROR "${file}: no ${key} in ${text}")
    endif()
    set(${prefix}_${key} "${value}" PARENT_SCOPE)
  endforeach()
endfunction()

file(REMOVE_RECURSE "${WORK}")
set(date_pattern "^[0-3][0-9]\\.[01][0-9]\\.[0-9][0-9]$")
string(TIMESTAMP today "%d.%m.%y")

# Not a checkout of its own.
file(MAKE_DIRECTORY "${WORK}/unpacked")
pomvale_write_build_info("${WORK}/unpacked" "${WORK}/unpacked/BuildInfo.json")
read_asset("${WORK}/unpacked/BuildInfo.json" plain)
expect_match("commit outside a checkout" "${plain_commitHash}" "^$")
expect_match("build number outside a checkout" "${plain_buildVersion}" "^0$")
expect_match("origin" "${plain_builtFrom}" "^Local$")
expect_match("date" "${plain_dateString}" "${date_pattern}")
expect_match("today's date" "${plain_dateString}" "^${today}$")

# A checkout with two commits.
find_package(Git QUIET)
if(GIT_FOUND)
  set(repo "${WORK}/checkout")
  file(MAKE_DIRECTORY "${repo}")
  set(git "${GIT_EXECUTABLE}" -C "${repo}" -c user.name=Tester -c user.email=tester@localhost -c commit.gpgsign=false)
  execute_process(COMMAND ${git} init -q RESULT_VARIABLE failed)
  foreach(step 1 2)
    file(WRITE "${repo}/file.txt" "step ${step}\n")
    execute_process(COMMAND ${git} add file.txt)
    execute_process(COMMAND ${git} commit -q -m "step ${step}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "git cannot commit in ${repo}")
    endif()
  endforeach()
  execute_process(COMMAND ${git} rev-parse HEAD OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE)
  pomvale_write_build_info("${repo}" "${repo}/BuildInfo.json")
  read_asset("${repo}/BuildInfo.json" git)
  expect_match("commit of the checkout" "${git_commitHash}" "^${head}$")
  expect_match("build number of the checkout" "${git_buildVersion}" "^2$")
  expect_match("date" "${git_dateString}" "${date_pattern}")
else()
  message(STATUS "no git on this machine: the checkout case is not run")
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} failed")
endif()
message(STATUS "the build's facts are written in and outside a checkout")

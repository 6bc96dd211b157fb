# Run after a test program is built (cmake -P): writes the ctest file that
# runs the program's tests a GoogleTest suite to a process, one test named
# after the suite ("Suite.*") instead of one a test. A suite's tests run in
# the order they stand, in one process, as `--gtest_filter='Suite.*'` runs
# them by hand; the output names each test that failed.
#   -D TEST_EXECUTABLE=... -D TEST_WORKING_DIR=... -D TEST_LIST=<variable>
#   -D CTEST_FILE=... -D TEST_DISCOVERY_TIMEOUT=<seconds>
#   -D TEST_ENVIRONMENT=<a,b list> -D TEST_TIMEOUT=<seconds> -D TEST_MORE_TIME=<seconds>
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  TIMEOUT ${TEST_DISCOVERY_TIMEOUT}
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# A suite's line stands at the left ("Suite." or "Prefix/Suite/0.  # TypeParam
# = ..."), its tests' lines below it, indented. The suites' and tests' names
# hold only the characters of C++ names and / (parameters and types follow a
# #, left out), so no list or bracket quoting is needed.
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(counts "")
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
    if(suites)
      list(APPEND counts ${count})
    endif()
    list(APPEND suites "${CMAKE_MATCH_1}")
    set(count 0)
  elseif(line MATCHES "^  [A-Za-z0-9_/]+")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(suites)
  list(APPEND counts ${count})
endif()

string(REPLACE "," ";" environment "${TEST_ENVIRONMENT}")
set(script "")
set(names "")
foreach(suite count IN ZIP_LISTS suites counts)
  # A disabled suite stays out of the run, as a disabled test stays out of
  # its suite's.
  if(suite MATCHES "^DISABLED_")
    continue()
  endif()
  set(name "${suite}.*")
  list(APPEND names "${name}")
  string(APPEND script
    "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]"
    " ENVIRONMENT [==[${environment}]==]")
  # The limit of one test, and more for each further test of the suite: a
  # hang in a suite still ends within the run's time.
  math(EXPR limit "${TEST_TIMEOUT} + ${TEST_MORE_TIME} * (${count} - 1)")
  string(APPEND script " TIMEOUT ${limit})\n")
endforeach()
string(APPEND script "set(${TEST_LIST} [==[${names}]==])\n")
file(WRITE "${CTEST_FILE}" "${script}")

# A library's sources build one folder at a time: the sources of a folder are
# compiled as one file, so the headers they share are read once a folder
# instead of once a source. A folder's sources therefore share one file scope:
# a name private to one source (anonymous namespace, static function,
# file-local constant) must not repeat in another source of the same folder.
# A folder's batch changes only when a source is added to or removed from
# it, so a repeated name fails the build of the developer who brings it in.
# The sources listed in cmake/unity_alone.txt build alone (see there).
function(korva_unity_groups name)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  set(list ${CMAKE_SOURCE_DIR}/cmake/unity_alone.txt)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  file(STRINGS ${list} alone REGEX "^[^#]")
  foreach(source ${ARGN})
    file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${source})
    get_filename_component(folder ${path} DIRECTORY)
    if(path IN_LIST alone OR "${folder}/" IN_LIST alone)
      continue()
    endif()
    set_source_files_properties(${source} TARGET_DIRECTORY ${name} PROPERTIES UNITY_GROUP ${folder})
  endforeach()
endfunction()

# One static library per subsystem folder. Sources are picked up by glob so
# that adding a file needs no edit here; platform libraries are linked by the
# folder's own cmake/<folder>.cmake when it has one. EXCLUDE <folders> names
# subfolders that are libraries of their own.
function(korva_library name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
  # A folder's own tests/ (platform keeps its tests beside its code, since
  # only platform/ may include the system headers they use) are not library code.
  list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${folder}/tests/")
  foreach(excluded ${arg_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${excluded}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR})
  if(sources)
    korva_unity_groups(${name} ${sources})
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    target_link_libraries(${name} ${scope} ${arg_UNPARSED_ARGUMENTS})
  endif()
  set(extra ${CMAKE_SOURCE_DIR}/cmake/${name}.cmake)
  if(EXISTS ${extra})
    include(${extra})
  endif()
endfunction()

# Test sources build lighter than the code they test: line tables only
# (a failure or a sanitizer's report still names file and line) and, in the
# optimised build, -O1; the libraries under test keep the build's own flags.
# Most of a test source's compile time went to debug information, inlining and
# parsing GoogleTest, which every test program takes precompiled from
# korva_testsupport.
function(korva_test_compile_options name)
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1> $<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
endfunction()

# One GoogleTest program per subsystem's test folder (a path from the top),
# linked to the libraries that follow. TIMEOUT <seconds> gives its tests a
# longer limit than the runner's default. ALONE: each test runs in a process
# of its own whatever KORVA_TEST_PROCESSES says.
function(korva_tests name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "ALONE" "TIMEOUT" "")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(limit "")
  if(arg_TIMEOUT)
    set(limit TIMEOUT ${arg_TIMEOUT})
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} korva_testsupport GTest::gtest_main GTest::gmock)
  korva_test_compile_options(${name})
  target_precompile_headers(${name} REUSE_FROM korva_testsupport)
  # Each test runs in a process of its own, some 1,500 starts a run: linked
  # at a fixed address, a program has nothing for the loader to relocate,
  # which was half of each start in the sanitizer build. The game itself
  # stays position-independent.
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  # The sources build in batches of eight, one compile each: the engine's and
  # GoogleTest's headers are read once a batch instead of once a source, and
  # that reading was most of a test source's compile. So a name private to one
  # test source must not repeat in another source of the same program (shared
  # helpers go in a fixture header). GCC's warning about a source's own types
  # in its test classes is meant for headers, which every batched source now
  # reads as.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  # Sources that include the X11 headers build alone: X11's macros (None,
  # Success, Window) would break the engine's names in the rest of a batch.
  foreach(source ${sources})
    file(STRINGS ${source} x11 REGEX "#include <(X11/|SDL_syswm)")
    if(x11)
      set_source_files_properties(${source} TARGET_DIRECTORY ${name} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  if(KORVA_TEST_PROCESSES STREQUAL "suite" AND NOT arg_ALONE)
    korva_test_groups(${name})
    return()
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    # The limit first: the environment's list spreads into the arguments,
    # and a pair after it would be read out of step (the limit was lost).
    PROPERTIES ${limit} ENVIRONMENT "KORVA_MSGBOX=ok;ALSOFT_DRIVERS=null")
endfunction()

# The program's tests a suite to a process (KORVA_TEST_PROCESSES=suite): the
# list is written by cmake/korva_test_groups.cmake whenever the program is
# built anew, as gtest_discover_tests writes its own. A suite's limit is the
# run's limit of one test (scripts/run-tests.sh), and a minute for each
# further test.
function(korva_test_groups name)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${name}_groups")
  set(script "${CMAKE_SOURCE_DIR}/cmake/korva_test_groups.cmake")
  add_custom_command(OUTPUT "${base}_tests.cmake"
    COMMAND "${CMAKE_COMMAND}"
            -D "TEST_EXECUTABLE=$<TARGET_FILE:${name}>"
            -D "TEST_WORKING_DIR=${CMAKE_BINARY_DIR}"
            -D "TEST_LIST=${name}_TESTS"
            -D "CTEST_FILE=${base}_tests.cmake"
            -D "TEST_DISCOVERY_TIMEOUT=60"
            -D "TEST_ENVIRONMENT=KORVA_MSGBOX=ok,ALSOFT_DRIVERS=null"
            -D "TEST_TIMEOUT=300"
            -D "TEST_MORE_TIME=60"
            -P "${script}"
    DEPENDS ${name} "${script}"
    COMMENT "Listing the suites of ${name}"
    VERBATIM)
  add_custom_target(${name}_groups ALL DEPENDS "${base}_tests.cmake")
  file(WRITE "${base}_include.cmake"
    "if(EXISTS \"${base}_tests.cmake\")\n"
    "  include(\"${base}_tests.cmake\")\n"
    "else()\n"
    "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()

# Read by ctest after the test programs' lists: the tests that run the whole
# game (the program under a display, the headless game) take minutes where
# the others take a second, so a parallel run starts them first instead of
# leaving them to run alone at its end. ctest orders by the times it measured
# once it has run; a fresh build folder has only these.
# The program tests play the real game in real time, each on a display of
# its own: several of them side by side load a small machine so much that a
# fight's quick saves come too late to strike in time, so they run one at a
# time (the other tests go on beside them).
foreach(test IN LISTS korva_e2e_tests_TESTS)
  set_tests_properties("${test}" PROPERTIES COST 100 RESOURCE_LOCK display)
endforeach()
foreach(test IN LISTS korva_soak_tests_TESTS)
  set_tests_properties("${test}" PROPERTIES COST 200)
endforeach()
# The longest: a newcomer's game played to the credits, and the fights of
# many newcomers.
foreach(suite IN ITEMS PlaythroughTest NewcomerFights Builds/NewcomersOfEachBuild)
  foreach(test IN LISTS korva_e2e_tests_TESTS korva_soak_tests_TESTS)
    if(test MATCHES "^${suite}\\.")
      set_tests_properties("${test}" PROPERTIES COST 1000)
    endif()
  endforeach()
endforeach()
# The newcomers each play more than a day of the game's clock (about a
# minute of the machine's under the sanitizers, more on a busy machine):
# longer than the run's usual limit, for each build. Run a suite to a
# process, their suite has that for each build.
foreach(test IN LISTS korva_soak_tests_TESTS)
  if(test MATCHES "^Builds/NewcomersOfEachBuild\\.MostNewcomers")
    set_tests_properties("${test}" PROPERTIES TIMEOUT 900)
  elseif(test STREQUAL "Builds/NewcomersOfEachBuild.*")
    set_tests_properties("${test}" PROPERTIES TIMEOUT 1800)
  endif()
endforeach()

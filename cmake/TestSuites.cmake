# Run after a test executable is linked (cmake -P): lists its tests and writes the CTest file
# that registers one CTest test a test suite, which runs that suite's tests in one process.
#
# -D TEST_EXECUTABLE=… -D TEST_TARGET=… -D TEST_WORKING_DIR=… -D CTEST_FILE=…
# -D TEST_TIMEOUT=… (seconds for a suite's first test) -D TEST_TIMEOUT_STEP=… (for each further one)
#
# A suite is named "<target>:<suite>" (two executables may hold suites of one name). The
# executable's main (tests/support/main) ends with 77 when every test it ran was skipped, which
# CTest reports as a skipped test.
execute_process(COMMAND ${TEST_EXECUTABLE} --gtest_list_tests
                WORKING_DIRECTORY ${TEST_WORKING_DIR}
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE failed TIMEOUT 60)
if(failed)
  file(REMOVE ${CTEST_FILE})
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${failed}):\n${listing}\n${errors}")
endif()
# Parameters printed after a test's name may hold anything: only the names are kept.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "[" "(" listing "${listing}")
string(REPLACE "]" ")" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    set(suite ${CMAKE_MATCH_1})
    list(APPEND suites ${suite})
    set(count_${suite} 0)
  elseif(suite AND line MATCHES "^  [^ ]")
    math(EXPR count_${suite} "${count_${suite}} + 1")
  endif()
endforeach()
set(content "")
foreach(suite IN LISTS suites)
  set(name "${TEST_TARGET}:${suite}")
  math(EXPR timeout "${TEST_TIMEOUT} + ${TEST_TIMEOUT_STEP} * (${count_${suite}} - 1)")
  string(APPEND content
    "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==] --gtest_also_run_disabled_tests)\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]"
    " SKIP_RETURN_CODE 77 TIMEOUT ${timeout} COST ${count_${suite}})\n")
  # The tour of every menu item and key of an edition ("<Edition>/Tour"), of its buttons
  # ("<Edition>/TourButtons") and of its contextual items ("<Edition>/TourContextual") draws
  # hundreds of sky frames in software: it runs in the nightly run and on request (ctest -L
  # tour), and scripts/test leaves it out to keep a landing's suite within its time.
  if(suite MATCHES "/Tour(Buttons|Contextual)?$")
    string(APPEND content "set_tests_properties([==[${name}]==] PROPERTIES LABELS tour TIMEOUT 1800)\n")
  endif()
endforeach()
file(WRITE ${CTEST_FILE} "${content}")

# Lists the test functions of a Qt Test program (TEST_EXECUTABLE, run through TEST_EMULATOR when
# set) and writes OUTPUT, a CTest file with one test per function named TEST_NAME.function.
# A function that calls QSKIP is reported as skipped.
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${TEST_EMULATOR} ${TEST_EXECUTABLE} -functions
    OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 300)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} -functions failed (${result}):\n${listing}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" functions "${listing}")
set(content "")
foreach(function IN LISTS functions)
    string(REPLACE "()" "" function "${function}")
    set(test "${TEST_NAME}.${function}")
    string(APPEND content
        "add_test([=[${test}]=] ${TEST_EMULATOR} [=[${TEST_EXECUTABLE}]=] [=[${function}]=])\n"
        "set_tests_properties([=[${test}]=] PROPERTIES ENVIRONMENT [=[QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANGUAGE=en]=] "
        "SKIP_REGULAR_EXPRESSION [=[SKIP   : ]=])\n")
endforeach()
if(content STREQUAL "")
    message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test function")
endif()
file(WRITE ${OUTPUT} "${content}")

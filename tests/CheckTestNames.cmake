# Fails when a test's name would change from one build to the next: a
# parameter without a printer of its own is printed as the bytes of its
# struct, addresses included. Every gtest_discover_tests call passes
# NO_PRETTY_VALUES, so that names carry the parameter's index or given name.
# usage: cmake -DCTEST=ctest -DBUILD_DIR=build -P CheckTestNames.cmake
execute_process(COMMAND ${CTEST} --test-dir ${BUILD_DIR} -N
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT listing MATCHES "Total Tests: [1-9]")
  message(FATAL_ERROR "ctest -N in ${BUILD_DIR} listed no tests (status ${status})")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*(GetParam\\(\\)|-byte object <|0x[0-9a-fA-F]+)[^\n]*" unstable "${listing}")
if(unstable)
  list(JOIN unstable "\n" lines)
  message(FATAL_ERROR "test names that change from build to build:\n${lines}")
endif()

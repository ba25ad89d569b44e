# Runs the headless runner as a user would, with a script on standard input,
# and checks its exit status, what it says on standard error and standard
# output, and the files it was asked to write.
#   RUNNER         the runner executable
#   ARGS           its arguments, a list (@DIR@ stands for WORK_DIR)
#   SCRIPT         the script file fed to standard input (@DIR@ replaced too)
#   WORK_DIR       a folder made empty for the run
#   EXPECT_STATUS  the exit status
#   EXPECT_ERR     text that standard error must hold (optional)
#   EXPECT_OUT     text that standard output must hold (optional)
#   EXPECT_FILES   files (names in WORK_DIR) that must exist and not be empty (optional)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(READ ${SCRIPT} script)
string(REPLACE "@DIR@" "${WORK_DIR}" script "${script}")
file(WRITE ${WORK_DIR}/script.txt "${script}")
string(REPLACE "@DIR@" "${WORK_DIR}" args "${ARGS}")

execute_process(COMMAND ${RUNNER} ${args}
                INPUT_FILE ${WORK_DIR}/script.txt
                RESULT_VARIABLE status
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT status STREQUAL "${EXPECT_STATUS}")
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_STATUS}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED EXPECT_ERR)
  string(FIND "${err}" "${EXPECT_ERR}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "standard error lacks '${EXPECT_ERR}':\n${err}")
  endif()
endif()
if(DEFINED EXPECT_OUT)
  string(FIND "${out}" "${EXPECT_OUT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "standard output lacks '${EXPECT_OUT}':\n${out}")
  endif()
endif()
foreach(name IN LISTS EXPECT_FILES)
  if(NOT EXISTS ${WORK_DIR}/${name})
    message(FATAL_ERROR "${name} was not written")
  endif()
  file(SIZE ${WORK_DIR}/${name} size)
  if(size EQUAL 0)
    message(FATAL_ERROR "${name} is empty")
  endif()
endforeach()

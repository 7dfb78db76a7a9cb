# Where ventorix-schedule finds the report program once installed (libexec/ventorix beside its
# bin folder), and what it says when that is missing or can't be run: each case a copy of the
# program in a fresh prefix, run with --report.
# -DPROGRAM=... -DREPORT_PROGRAM=... -DSCHEDULE=a golden schedule with systems -DWORK_DIR=...
# -DBINDIR=bin -DLIBEXECDIR=libexec (relative to the prefix)
# The program names the place as the system has it, through any links in the folder's path.
file(MAKE_DIRECTORY "${WORK_DIR}")
file(REAL_PATH "${WORK_DIR}" WORK_DIR)
set(helper "${WORK_DIR}/${LIBEXECDIR}/ventorix/ventorix-schedule-report")
cmake_policy(VERSION 3.25)  # a list keeps its empty last field (CMP0007)
set(needs "ventorix-schedule: --report needs ventorix-schedule-report")
# case name; how the report program stands (missing, unrunnable, installed); status; stderr
set(cases
  "missing|missing|2|${needs}, not found at ${helper}: install it with the program\n"
  "unrunnable|unrunnable|2|${needs}, which can't be run: ${helper}: Permission denied\n"
  "installed|installed|0|")

foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 helper_state)
  list(GET fields 2 expected_status)
  list(GET fields 3 expected_err)
  file(REMOVE_RECURSE "${WORK_DIR}")
  file(MAKE_DIRECTORY "${WORK_DIR}/${BINDIR}")
  file(COPY "${PROGRAM}" DESTINATION "${WORK_DIR}/${BINDIR}")
  if(NOT helper_state STREQUAL "missing")
    file(MAKE_DIRECTORY "${WORK_DIR}/${LIBEXECDIR}/ventorix")
    file(COPY_FILE "${REPORT_PROGRAM}" "${helper}")
    if(helper_state STREQUAL "unrunnable")
      file(CHMOD "${helper}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    else()
      file(CHMOD "${helper}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                         GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
  endif()
  execute_process(
    COMMAND "${WORK_DIR}/${BINDIR}/ventorix-schedule" --report "${WORK_DIR}/report.pdf"
            "${SCHEDULE}"
    INPUT_FILE /dev/null RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status STREQUAL expected_status OR NOT err STREQUAL expected_err OR NOT out STREQUAL "")
    message(FATAL_ERROR "${name}: status ${status}, expected ${expected_status}\n"
                        "stderr: ${err}\nexpected: ${expected_err}\nstdout: ${out}")
  endif()
  set(pdf "")
  if(EXISTS "${WORK_DIR}/report.pdf")
    file(READ "${WORK_DIR}/report.pdf" pdf LIMIT 5 HEX)
  endif()
  if(expected_status EQUAL 0 AND NOT pdf STREQUAL "255044462d")  # %PDF-
    message(FATAL_ERROR "${name}: no PDF written")
  elseif(NOT expected_status EQUAL 0 AND EXISTS "${WORK_DIR}/report.pdf")
    message(FATAL_ERROR "${name}: a report was written")
  endif()
  message(STATUS "${name}: status ${status}")
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")

# ventorix-schedule loads nothing of Qt Gui, its platforms or its fonts: not linked (ldd) and not
# initialised by a run, dlopen'd libraries counted (LD_DEBUG=libs). The report program, which
# draws --report, must list them, so that the names looked for are those of the real libraries.
# -DPROGRAM=... -DREPORT_PROGRAM=... -DSCHEDULE=a golden schedule
set(gui_libraries "libQt6Gui" "libEGL" "libX11" "libxcb" "libfontconfig" "libfreetype")

function(linked program out)
  execute_process(COMMAND ldd "${program}" RESULT_VARIABLE status OUTPUT_VARIABLE listing
                  ERROR_VARIABLE listing)
  if(NOT status EQUAL 0 OR NOT listing MATCHES "libQt6Core\\.so")
    message(FATAL_ERROR "ldd ${program} gave no Qt Core (status ${status}):\n${listing}")
  endif()
  set(${out} "${listing}" PARENT_SCOPE)
endfunction()

linked("${REPORT_PROGRAM}" report_listing)
foreach(library IN LISTS gui_libraries)
  if(NOT report_listing MATCHES "${library}[-.0-9]*\\.so")
    message(FATAL_ERROR "ldd of the report program lists no ${library}:\n${report_listing}")
  endif()
endforeach()

linked("${PROGRAM}" listing)
execute_process(COMMAND env LD_DEBUG=libs "${PROGRAM}" --check "${SCHEDULE}"
                INPUT_FILE /dev/null RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE run)
if(NOT status EQUAL 0 OR NOT run MATCHES "calling init: [^\n]*libQt6Core\\.so")
  message(FATAL_ERROR "the run of --check failed or initialised no Qt Core (status ${status}):\n"
                      "${out}${run}")
endif()
foreach(library IN LISTS gui_libraries)
  if(listing MATCHES "${library}[-.0-9]*\\.so")
    message(FATAL_ERROR "ldd ${PROGRAM} lists ${library}:\n${listing}")
  endif()
  if(run MATCHES "${library}[-.0-9]*\\.so")
    message(FATAL_ERROR "a run of --check loads ${library}:\n${run}")
  endif()
endforeach()
message(STATUS "none of ${gui_libraries} linked or loaded")

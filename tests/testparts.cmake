# Checks that a test program split into ctest entries runs each of its functions in
# exactly one of them: none left out, none twice, none that the program lacks.
#
#   cmake -DPROGRAM=<test program> -DFUNCTIONS=<fn>,<fn>,... -P testparts.cmake
#
# FUNCTIONS holds every entry's functions together; the program's own list is what it
# prints for -functions.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${PROGRAM} -functions
    OUTPUT_VARIABLE listed RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} -functions failed (${status}): ${errors}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" program_functions "${listed}")
list(TRANSFORM program_functions REPLACE "\\(\\)$" "")
if(NOT program_functions)
    message(FATAL_ERROR "${PROGRAM} -functions listed none:\n${listed}")
endif()

string(REPLACE "," ";" entry_functions "${FUNCTIONS}")
set(problems "")
foreach(function IN LISTS program_functions)
    set(runs ${entry_functions})
    list(FILTER runs INCLUDE REGEX "^${function}$")
    list(LENGTH runs count)
    if(count EQUAL 0)
        string(APPEND problems "\n  ${function}: in no entry, never run")
    elseif(count GREATER 1)
        string(APPEND problems "\n  ${function}: in ${count} entries, run ${count} times")
    endif()
endforeach()
foreach(function IN LISTS entry_functions)
    if(NOT function IN_LIST program_functions)
        string(APPEND problems "\n  ${function}: not a function of the program")
    endif()
endforeach()
if(problems)
    message(FATAL_ERROR "The entries of ${PROGRAM} do not run each function once:${problems}")
endif()
list(JOIN program_functions " " names)
message(STATUS "Each function in exactly one entry: ${names}")

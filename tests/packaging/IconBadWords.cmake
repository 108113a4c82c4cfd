# Runs pharmaco_icon with ARGS in an empty WORK_DIR and fails unless it exits with status 2,
# names WORD on its first error line and leaves WORK_DIR empty.
#   cmake -DICON=... -DWORK_DIR=... -DARGS=... -DWORD=... -P IconBadWords.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${ICON} ${args} WORKING_DIRECTORY ${WORK_DIR}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 2)
    message(FATAL_ERROR "pharmaco_icon ${ARGS} exited with ${status}, not 2: ${err}")
endif()
string(REGEX MATCH "^[^\n]*" first "${err}")
string(FIND "${first}" "'${WORD}'" at)
if(at EQUAL -1)
    message(FATAL_ERROR "pharmaco_icon ${ARGS}: the first error line does not name '${WORD}': ${first}")
endif()
file(GLOB_RECURSE left LIST_DIRECTORIES true ${WORK_DIR}/*)
if(left)
    message(FATAL_ERROR "pharmaco_icon ${ARGS} wrote before refusing: ${left}")
endif()

# Runs the pktable program with ARGS and fails unless it exits with status 2, prints nothing
# on standard output, and names WORD on the first line of its error output, followed by the
# usage.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${PKTABLE} ${args} OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE status)
if(NOT status EQUAL 2)
    message(FATAL_ERROR "pktable ${ARGS} exited with ${status}, not 2")
endif()
if(NOT out STREQUAL "")
    message(FATAL_ERROR "pktable ${ARGS} printed on standard output: ${out}")
endif()
string(REGEX MATCH "^[^\n]*" first "${err}")
string(FIND "${first}" "'${WORD}'" at)
if(at EQUAL -1 OR NOT first MATCHES "^pktable: ")
    message(FATAL_ERROR "pktable ${ARGS}: the first error line does not name '${WORD}': ${first}")
endif()
string(FIND "${err}" "\nusage: pktable " usage)
if(usage EQUAL -1)
    message(FATAL_ERROR "pktable ${ARGS}: no usage after the error: ${err}")
endif()

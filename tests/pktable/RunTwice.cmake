# Runs the pktable program twice with ARGS and fails unless both runs print the same bytes
# with status 0.
separate_arguments(args UNIX_COMMAND "${ARGS}")
foreach(i 1 2)
    execute_process(COMMAND ${PKTABLE} ${args} OUTPUT_VARIABLE out${i} ERROR_VARIABLE err${i}
                    RESULT_VARIABLE status${i})
    if(NOT status${i} EQUAL 0)
        message(FATAL_ERROR "pktable ${ARGS} exited with ${status${i}}: ${err${i}}")
    endif()
endforeach()
if(NOT out1 STREQUAL out2)
    message(FATAL_ERROR "pktable ${ARGS} printed different tables from run to run")
endif()

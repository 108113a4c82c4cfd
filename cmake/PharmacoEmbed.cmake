# pharmaco_embed(<sources-var> INPUT <file> SYMBOL <name> [COMMENT <text>])
#
# Builds the file into the program: at build time a C++ source is generated that defines its
# bytes as platform::embedded::<name>[] and their count as platform::embedded::<name>Size, and
# regenerated whenever the file changes. The source's path is appended to <sources-var>, to be
# given to the library that reads the file.
function(pharmaco_embed sources)
    cmake_parse_arguments(E "" "INPUT;SYMBOL;COMMENT" "" ${ARGN})
    if(NOT E_INPUT OR NOT E_SYMBOL OR E_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "pharmaco_embed(${sources} ${ARGN}): expected INPUT <file> SYMBOL <name>")
    endif()
    set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedFile.cmake)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${E_SYMBOL}.cpp)
    if(NOT E_COMMENT)
        set(E_COMMENT "Embedding ${E_INPUT}")
    endif()
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${E_INPUT} -DOUTPUT=${output} -DSYMBOL=${E_SYMBOL}
                -P ${script}
        DEPENDS ${E_INPUT} ${script}
        COMMENT "${E_COMMENT}"
        VERBATIM)
    set(${sources} ${${sources}} ${output} PARENT_SCOPE)
endfunction()

# Fails when a file of the model includes anything but the model itself and the standard
# library: the model is built and tested without the engine.
file(GLOB_RECURSE sources ${MODEL_DIR}/*.hpp ${MODEL_DIR}/*.cpp)
foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
        if(NOT line MATCHES "\"substance/")
            message(SEND_ERROR "${source}: includes outside the model: ${line}")
        endif()
    endforeach()
endforeach()

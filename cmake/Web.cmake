# Building for the browser with emscripten: WebAssembly and WebGL 2, exceptions as natively.
# libc++ there has only the experimental coroutine header (see platform/core/Coroutine.hpp).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
# In a file: a '$' on the command line does not survive the generators' quoting.
set(webLibraryFunctions ${CMAKE_BINARY_DIR}/web-library-functions.json)
file(WRITE ${webLibraryFunctions} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
add_link_options(
    -fexceptions
    -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    # SDL's web audio calls these from JavaScript; its context starts after the first gesture.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${webLibraryFunctions})

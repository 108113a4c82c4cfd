# The layers of src/, lowest first. A folder includes and links only from its own layer or below;
# where a lower layer needs a higher one, it goes through an interface the higher one implements.
#
#   platform/core <- platform/gfx <- platform/ui   the engine layer, which knows no pharmacology
#   substance                                      the model, apart: the standard library only
#   widgets, rendering                             on the engine and the model's types
#   simulation                                     the session and its run, on all of the above
#   particles                                      the particles' ways, on the session
#   screens                                        the lesson's screens, on the particles too
#   app                                            the scene's builders and main(), on everything
#   pktable                                        the table tool, on the model alone
#
# PHARMACO_LAYER_<folder> lists the folders <folder> may use besides itself.
set(PHARMACO_LAYER_FOLDERS platform/core platform/gfx platform/ui substance pktable widgets
    rendering simulation particles screens app)
set(PHARMACO_LAYER_platform/core "")
set(PHARMACO_LAYER_platform/gfx platform/core)
set(PHARMACO_LAYER_platform/ui platform/core platform/gfx)
set(PHARMACO_LAYER_substance "")
set(PHARMACO_LAYER_pktable substance)
set(PHARMACO_LAYER_widgets platform substance)
set(PHARMACO_LAYER_rendering platform substance)
set(PHARMACO_LAYER_simulation platform substance widgets rendering)
set(PHARMACO_LAYER_particles platform substance widgets rendering simulation)
set(PHARMACO_LAYER_screens platform substance widgets rendering simulation particles)
set(PHARMACO_LAYER_app platform substance widgets rendering simulation particles screens pktable)

# Uses that break the layers, each as "user:used" (a source file and an include folder, or two
# library targets), with why it is still there; none today. Removing the use removes its entry.
set(PHARMACO_LAYER_EXCEPTIONS)

# The layer folder of a path under src/ ("widgets/ui/Tabs.cpp" -> "widgets",
# "platform/gfx/Mesh.cpp" -> "platform/gfx"); empty when it is in none.
function(pharmaco_layer_of path out)
    set(found "")
    foreach(folder IN LISTS PHARMACO_LAYER_FOLDERS)
        if(path STREQUAL folder OR path MATCHES "^${folder}/")
            set(found ${folder})
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Whether a folder of src/ may use another ("platform" covers its three parts).
function(pharmaco_layer_allows user used out)
    set(allowed FALSE)
    foreach(folder IN LISTS PHARMACO_LAYER_${user} user)
        if(used STREQUAL folder OR used MATCHES "^${folder}/")
            set(allowed TRUE)
        endif()
    endforeach()
    set(${out} ${allowed} PARENT_SCOPE)
endfunction()

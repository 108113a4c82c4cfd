# Installs the build into a fresh prefix as a user would, checks what landed there, validates
# the desktop entry, starts the installed program for one frame (from a folder far from the
# sources, so it cannot lean on them), and builds the Debian package; with LINTIAN set, the
# package must pass lintian without an error or a warning; with PACKAGE=OFF it stops before the
# package (a shared-library build's would lack its libraries).
#   cmake -DBUILD_DIR=... -DWORK_DIR=... [-DLINTIAN=/usr/bin/lintian] [-DPACKAGE=OFF] \
#         -P InstallTest.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var BUILD_DIR WORK_DIR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

function(run)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK_DIR}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        string(REPLACE ";" " " command "${ARGN}")
        message(FATAL_ERROR "'${command}' failed (${result}):\n${output}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

set(expected bin/pharmaco bin/pktable share/applications/pharmaco.desktop
    share/doc/pharmaco/README.md share/doc/pharmaco/guide-enseignant.html
    share/doc/pharmaco/copyright share/doc/pharmaco/changelog.gz share/doc/pharmaco/README.Debian
    share/man/man1/pharmaco.1.gz share/man/man1/pktable.1.gz
    share/icons/hicolor/scalable/apps/pharmaco.svg)
foreach(size 16 22 24 32 48 64 128 256 512)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/pharmaco.png)
endforeach()
foreach(file ${expected})
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "the install lacks ${file}")
    endif()
endforeach()

# A plain install leaves the debug information out, as the package does.
foreach(program pharmaco pktable)
    run(file ${prefix}/bin/${program})
    if(NOT output MATCHES ", stripped")
        message(FATAL_ERROR "the installed ${program} is not stripped: ${output}")
    endif()
endforeach()
foreach(program pharmaco pktable)
    run(gzip -d -c ${prefix}/share/man/man1/${program}.1.gz)
    string(TOUPPER ${program} title)
    if(NOT output MATCHES "^\\.TH ${title} 1 ")
        message(FATAL_ERROR "the installed manual page of ${program} begins:\n${output}")
    endif()
endforeach()

set(entry ${prefix}/share/applications/pharmaco.desktop)
run(desktop-file-validate ${entry})
if(output MATCHES "error:")
    message(FATAL_ERROR "desktop-file-validate:\n${output}")
endif()
file(READ ${entry} text)
foreach(line "Name=Pharmacocinétique" "Exec=pharmaco" "Icon=pharmaco")
    string(FIND "${text}" "\n${line}\n" at)
    if(at LESS 0)
        message(FATAL_ERROR "the desktop entry lacks the line '${line}'")
    endif()
endforeach()
string(FIND "${text}" "\nCategories=Education;Science;\n" at)
if(at LESS 0)
    message(FATAL_ERROR "the desktop entry is not in the categories Education and Science")
endif()

run(${prefix}/bin/pharmaco --size 640x360 --screenshot ${WORK_DIR}/first-frame.png --frames 1)
if(NOT EXISTS ${WORK_DIR}/first-frame.png)
    message(FATAL_ERROR "the installed program drew no frame:\n${output}")
endif()
run(${prefix}/bin/pktable summary)
if(NOT output MATCHES "^form,drug,")
    message(FATAL_ERROR "the installed pktable printed:\n${output}")
endif()

if(NOT PACKAGE)
    return()
endif()
run(cpack --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/deb)
file(GLOB packages ${WORK_DIR}/deb/pharmaco_*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages: ${packages}")
endif()
run(dpkg-deb --field ${packages} Depends)
foreach(dependency libsdl2-2.0-0 libharfbuzz0b libfreetype6 libepoxy0 libgl1)
    if(NOT output MATCHES "${dependency}")
        message(FATAL_ERROR "the package does not depend on ${dependency}: ${output}")
    endif()
endforeach()
run(dpkg-deb --contents ${packages})
foreach(file ./usr/bin/pharmaco ./usr/share/applications/pharmaco.desktop
        ./usr/share/doc/pharmaco/guide-enseignant.html ./usr/share/doc/pharmaco/README.Debian
        ./usr/share/icons/hicolor/48x48/apps/pharmaco.png)
    string(FIND "${output}" "${file}" at)
    if(at LESS 0)
        message(FATAL_ERROR "the package lacks ${file}")
    endif()
endforeach()
if(LINTIAN)
    run(${LINTIAN} --fail-on error,warning --display-info --tag-display-limit 0 ${packages})
    # Reported at the information level only, but a program loaded without it is weaker.
    if(output MATCHES "hardening-no-bindnow|hardening-no-relro|hardening-no-pie")
        message(FATAL_ERROR "lintian finds the programs built without hardening:\n${output}")
    endif()
endif()
file(REMOVE_RECURSE ${WORK_DIR})

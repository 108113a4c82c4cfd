# The drugs' blood values are refused at build time with a message naming what is wrong: each
# case spoils one value of the real content and expects its words in the error.
#   cmake -DCONTENT=blood.json -DSCRIPT=BloodContent.cmake -DWORK=<dir> -P BadBloodContent.cmake
file(READ "${CONTENT}" good)
set(cases
    "drugs 0 vdLitresPerKg|0|Patarémacol vdLitresPerKg must be a number above 0"
    "drugs 1 toxicMgPerL|0.1|Phormine toxicMgPerL must not be below the therapeutic window"
    "drugs 0 therapeuticMgPerL 0|30|Patarémacol therapeuticMgPerL must have its low value below"
    "drugs 1 drug|\"Aspirine\"|drug 1 must be Phormine"
    "drugs 0 sources vd|\"\"|Patarémacol sources vd must be a text"
    "freeWeightKg|200|freeWeightKg must lie within weightRangeKg"
    "caseWeightsKg 3|\"47\"|caseWeightsKg 4 must be a number above 0"
    "weightRangeKg 0|10.5|weightRangeKg must be two whole kilograms")
file(MAKE_DIRECTORY "${WORK}")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 path)
    list(GET case 1 value)
    list(GET case 2 words)
    string(REPLACE " " ";" path "${path}")
    string(JSON bad SET "${good}" ${path} "${value}")
    file(WRITE "${WORK}/blood.json" "${bad}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DINPUT=${WORK}/blood.json -DOUTPUT=${WORK}/out.cpp
                            -P ${SCRIPT}
                    RESULT_VARIABLE status ERROR_VARIABLE error)
    string(REGEX REPLACE "[ \t\r\n]+" " " error "${error}")
    if(status EQUAL 0)
        message(SEND_ERROR "${path} = ${value} was taken")
    elseif(NOT error MATCHES "${words}")
        message(SEND_ERROR "${path} = ${value}: '${words}' not in: ${error}")
    endif()
endforeach()

# Turns the drugs' blood values (content/fr/blood.json) into a C++ source defining
# Quillon::Substance::BuiltInBloodContent(), so that the table tool, which includes nothing but the
# standard library and the model, reads the same content as the app. Stops with a message
# naming the first missing or unsound value.
#   cmake -DINPUT=blood.json -DOUTPUT=BloodContent.cpp -P BloodContent.cmake
file(READ "${INPUT}" text)

function(fail what)
    message(FATAL_ERROR "${INPUT}: ${what}")
endfunction()

# The number at the JSON path, checked positive; the C++ float literal in <out>.
function(positive out where)
    string(JSON value ERROR_VARIABLE error GET "${text}" ${ARGN})
    if(error)
        fail("${where} is missing")
    endif()
    string(JSON type TYPE "${text}" ${ARGN})
    if(NOT type STREQUAL "NUMBER" OR NOT value MATCHES "^[0-9]+(\\.[0-9]+)?$" OR value MATCHES "^0+(\\.0+)?$")
        fail("${where} must be a number above 0, not '${value}'")
    endif()
    if(value MATCHES "\\.")
        set(${out} "${value}f" PARENT_SCOPE)
    else()
        set(${out} "${value}.0f" PARENT_SCOPE)
    endif()
endfunction()

function(note out where)
    string(JSON value ERROR_VARIABLE error GET "${text}" ${ARGN})
    if(error OR value STREQUAL "")
        fail("${where} must be a text")
    endif()
    if(value MATCHES "\\)blood\"")
        fail("${where} holds the text's own end mark")
    endif()
    set(${out} "R\"blood(${value})blood\"" PARENT_SCOPE)
endfunction()

string(JSON drugCount ERROR_VARIABLE error LENGTH "${text}" drugs)
if(error OR NOT drugCount EQUAL 2)
    fail("drugs must list the two drugs")
endif()
set(drugNames "Patarémacol" "Phormine")
set(drugs "")
set(sources "")
foreach(index 0 1)
    list(GET drugNames ${index} name)
    string(JSON got ERROR_VARIABLE error GET "${text}" drugs ${index} drug)
    if(NOT got STREQUAL name)
        fail("drug ${index} must be ${name}, not '${got}'")
    endif()
    positive(vd "${name} vdLitresPerKg" drugs ${index} vdLitresPerKg)
    positive(low "${name} therapeuticMgPerL low" drugs ${index} therapeuticMgPerL 0)
    positive(high "${name} therapeuticMgPerL high" drugs ${index} therapeuticMgPerL 1)
    positive(toxic "${name} toxicMgPerL" drugs ${index} toxicMgPerL)
    string(REPLACE "f" "" lowValue "${low}")
    string(REPLACE "f" "" highValue "${high}")
    string(REPLACE "f" "" toxicValue "${toxic}")
    if(lowValue GREATER_EQUAL highValue)
        fail("${name} therapeuticMgPerL must have its low value below its high one")
    endif()
    if(toxicValue LESS highValue)
        fail("${name} toxicMgPerL must not be below the therapeutic window")
    endif()
    note(vdNote "${name} sources vd" drugs ${index} sources vd)
    note(therapeuticNote "${name} sources therapeutic" drugs ${index} sources therapeutic)
    note(toxicNote "${name} sources toxic" drugs ${index} sources toxic)
    string(APPEND drugs "        DrugBlood{${vd}, ${low}, ${high}, ${toxic}},\n")
    string(APPEND sources "        DrugBloodSources{${vdNote},\n                         ${therapeuticNote},\n                         ${toxicNote}},\n")
endforeach()

positive(minWeight "weightRangeKg low" weightRangeKg 0)
positive(maxWeight "weightRangeKg high" weightRangeKg 1)
string(REPLACE ".0f" "" minValue "${minWeight}")
string(REPLACE ".0f" "" maxValue "${maxWeight}")
if(NOT minValue MATCHES "^[0-9]+$" OR NOT maxValue MATCHES "^[0-9]+$" OR minValue GREATER_EQUAL maxValue)
    fail("weightRangeKg must be two whole kilograms, the lower first")
endif()
function(weight out where)
    positive(kg "${where}" ${ARGN})
    string(REPLACE "f" "" kgValue "${kg}")
    if(kgValue LESS minValue OR kgValue GREATER maxValue)
        fail("${where} must lie within weightRangeKg")
    endif()
    set(${out} "${kg}" PARENT_SCOPE)
endfunction()
weight(free "freeWeightKg" freeWeightKg)
string(JSON caseCount ERROR_VARIABLE error LENGTH "${text}" caseWeightsKg)
if(error OR NOT caseCount EQUAL 4)
    fail("caseWeightsKg must list one weight per case, four")
endif()
set(cases "")
foreach(index 0 1 2 3)
    math(EXPR number "${index} + 1")
    weight(kg "caseWeightsKg ${number}" caseWeightsKg ${index})
    list(APPEND cases "${kg}")
endforeach()
list(JOIN cases ", " cases)

file(WRITE "${OUTPUT}.tmp" "// Generated from ${INPUT} at build time.
#include \"pktable/DrugBloodContent.hpp\"

namespace Quillon::Substance {

const BloodContent& BuiltInBloodContent() {
    static const BloodContent content{
        {{
${drugs}        }},
        {{
${sources}        }},
        {${cases}},
        ${free},
        ${minWeight},
        ${maxWeight},
    };
    return content;
}

} // namespace Quillon::Substance
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")

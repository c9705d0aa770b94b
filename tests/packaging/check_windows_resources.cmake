# Compiles the Windows resource script with MinGW's windres and reads back its icon and version.
include(${CMAKE_CURRENT_LIST_DIR}/packaging_checks.cmake)
require_variables(WINDRES PREPROCESSOR RESOURCES OUTPUT VERSION)

file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
# MinGW's own C compiler is not installed here; the host's preprocessor does the same job.
execute_process(
    COMMAND ${WINDRES} --preprocessor=${PREPROCESSOR} --preprocessor-arg=-E
            --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED
            -i ${RESOURCES} -O res -o ${OUTPUT}/gravlan-zari.res
    RESULT_VARIABLE exitCode)
if(NOT exitCode EQUAL 0)
    message(FATAL_ERROR "windres could not compile ${RESOURCES} (${exitCode})")
endif()
execute_process(COMMAND ${WINDRES} -i ${OUTPUT}/gravlan-zari.res -O rc
                OUTPUT_VARIABLE compiled RESULT_VARIABLE exitCode)
if(NOT exitCode EQUAL 0)
    message(FATAL_ERROR "windres could not read back the compiled resources (${exitCode})")
endif()

string(REGEX MATCH "^([0-9]+)\\.([0-9]+)" ignored "${VERSION}")
math(EXPR major "${CMAKE_MATCH_1}")
math(EXPR minor "${CMAKE_MATCH_2}")
set(expectedLines
    # one icon image of 48 x 48 pixels ("\060" is 48) at 8 bits per pixel
    "\"\\060\\060\\000\\000\", 1, 8,"
    " FILEVERSION ${major}, ${minor}, 0, 0"
    " PRODUCTVERSION ${major}, ${minor}, 0, 0"
    "VALUE \"FileVersion\", \"${VERSION}\""
    "VALUE \"ProductVersion\", \"${VERSION}\""
    "VALUE \"ProductName\", \"Gravlan ZARI\"")
foreach(expected ${expectedLines})
    string(FIND "${compiled}" "${expected}" where)
    if(where EQUAL -1)
        message(FATAL_ERROR "The compiled resources lack '${expected}':\n${compiled}")
    endif()
endforeach()

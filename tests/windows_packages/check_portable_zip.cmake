# The portable zip: exactly the .exe and the text beside it, in that order; the .exe the build
# made; the text as Notepad reads it; and the same bytes when packed again from new copies.
include(${CMAKE_CURRENT_LIST_DIR}/../packaging/packaging_checks.cmake)
require_variables(ZIP_FILE GAME README PACKER ZIP OUTPUT RELEASE_DATE)

file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}/unpacked")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${ZIP_FILE}
                OUTPUT_VARIABLE listing RESULT_VARIABLE exitCode)
if(NOT exitCode EQUAL 0)
    message(FATAL_ERROR "${ZIP_FILE} cannot be read as a zip (${exitCode})")
endif()
string(STRIP "${listing}" listing)
string(REPLACE "\n" ";" entries "${listing}")
if(NOT entries STREQUAL "gravlan-zari.exe;README.txt")
    message(FATAL_ERROR "The zip should hold gravlan-zari.exe and README.txt, in that order, and nothing "
                        "else; it holds:\n${listing}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${ZIP_FILE}
                WORKING_DIRECTORY ${OUTPUT}/unpacked COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${GAME} ${OUTPUT}/unpacked/gravlan-zari.exe
                RESULT_VARIABLE differs)
if(differs)
    message(FATAL_ERROR "The zip's gravlan-zari.exe is not the one the build made (${GAME})")
endif()

# Notepad of Windows 10 before 1903 takes a text without a byte-order mark for the ANSI code page
# and shows its Cyrillic as mojibake; every Notepad ends a line at CRLF.
file(READ ${OUTPUT}/unpacked/README.txt text HEX)
if(NOT text MATCHES "^efbbbf")
    message(FATAL_ERROR "README.txt does not start with the UTF-8 byte-order mark")
endif()
string(REGEX REPLACE "0d0a" "" withoutCrlf "${text}")
if(withoutCrlf MATCHES "^(..)*0a" OR withoutCrlf MATCHES "^(..)*0d")
    message(FATAL_ERROR "README.txt has a line that does not end in CRLF")
endif()

# Packed again from copies made now, under another time zone: the stamps are the release date's.
file(MAKE_DIRECTORY "${OUTPUT}/copies")
file(COPY_FILE ${GAME} ${OUTPUT}/copies/gravlan-zari.exe)
file(COPY_FILE ${README} ${OUTPUT}/copies/README.txt)
execute_process(COMMAND ${CMAKE_COMMAND} -E touch ${OUTPUT}/copies/gravlan-zari.exe ${OUTPUT}/copies/README.txt)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TZ=Asia/Vladivostok
            ${CMAKE_COMMAND} -DZIP=${ZIP} -DOUTPUT=${OUTPUT}/again.zip -DSTAGING=${OUTPUT}/staging
            -DRELEASE_DATE=${RELEASE_DATE} "-DFILES=${OUTPUT}/copies/gravlan-zari.exe|${OUTPUT}/copies/README.txt"
            -P ${PACKER}
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ZIP_FILE} ${OUTPUT}/again.zip RESULT_VARIABLE differs)
if(differs)
    message(FATAL_ERROR "Packed again from the same files, the zip has other bytes (${OUTPUT}/again.zip)")
endif()

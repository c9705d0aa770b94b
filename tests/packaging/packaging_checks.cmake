# Shared by the packaging checks: their arguments, and the files found in an install against those expected.

# expect_exactly_these_files(FOUND files... EXPECTED files... WHERE description)
# Fails naming every missing and every unexpected file.
function(expect_exactly_these_files)
    cmake_parse_arguments(ARG "" "WHERE" "FOUND;EXPECTED" ${ARGN})
    set(missing ${ARG_EXPECTED})
    set(unexpected ${ARG_FOUND})
    list(REMOVE_ITEM missing ${ARG_FOUND})
    list(REMOVE_ITEM unexpected ${ARG_EXPECTED})
    if(missing OR unexpected)
        list(JOIN missing "\n  " missingText)
        list(JOIN unexpected "\n  " unexpectedText)
        message(FATAL_ERROR "${ARG_WHERE} does not hold exactly the expected files.\n"
                            "Missing:\n  ${missingText}\nUnexpected:\n  ${unexpectedText}")
    endif()
endfunction()

# The expected files as paths from the root of the installed tree: PREFIX/each of EXPECTED_FILES.
function(expected_files_under_root output)
    string(REPLACE "|" ";" relativeToPrefix "${EXPECTED_FILES}")
    string(REGEX REPLACE "^/" "" prefixFromRoot "${PREFIX}")
    list(TRANSFORM relativeToPrefix PREPEND "${prefixFromRoot}/" OUTPUT_VARIABLE files)
    set(${output} ${files} PARENT_SCOPE)
endfunction()

function(require_variables)
    foreach(required ${ARGN})
        if(NOT DEFINED ${required})
            message(FATAL_ERROR "${CMAKE_SCRIPT_MODE_FILE} needs -D${required}=...")
        endif()
    endforeach()
endfunction()

# expect_desktop_entry_starts_the_game(ROOT folder)
# The installed tree under ROOT (a DESTDIR, an unpacked package) holds one desktop entry under
# PREFIX, and its Exec names, by its full path under PREFIX, a program installed in that tree.
function(expect_desktop_entry_starts_the_game)
    cmake_parse_arguments(ARG "" "ROOT" "" ${ARGN})
    file(GLOB entries "${ARG_ROOT}${PREFIX}/share/applications/*.desktop")
    list(LENGTH entries entryCount)
    if(NOT entryCount EQUAL 1)
        message(FATAL_ERROR "Expected one desktop entry under ${ARG_ROOT}${PREFIX}, found [${entries}]")
    endif()
    file(STRINGS ${entries} execLines REGEX "^Exec=")
    string(REGEX REPLACE "^Exec=([^ ]*).*" "\\1" program "${execLines}")
    if(NOT program MATCHES "^${PREFIX}/" OR IS_DIRECTORY "${ARG_ROOT}${program}"
       OR NOT EXISTS "${ARG_ROOT}${program}")
        message(FATAL_ERROR "${entries} starts '${execLines}', which is no program installed under ${PREFIX}")
    endif()
endfunction()

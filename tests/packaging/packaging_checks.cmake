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

# Builds the Debian package from the built tree into OUTPUT and checks its files, version and dependencies.
include(${CMAKE_CURRENT_LIST_DIR}/packaging_checks.cmake)
require_variables(CPACK_CONFIG OUTPUT DPKG_DEB PREFIX EXPECTED_FILES VERSION)

# Packages the game really needs at run time; the Qt ones dpkg-shlibdeps finds in the binary.
set(requiredDependencies libqt6core6 libqt6gui6 libqt6widgets6 fonts-paratype qt6-wayland)

file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${CPACK_CONFIG} -B ${OUTPUT}
                WORKING_DIRECTORY ${OUTPUT} RESULT_VARIABLE exitCode)
file(GLOB packages "${OUTPUT}/*.deb")
list(LENGTH packages packageCount)
if(NOT exitCode EQUAL 0 OR NOT packageCount EQUAL 1)
    message(FATAL_ERROR "cpack failed with ${exitCode}, leaving [${packages}] in ${OUTPUT}")
endif()

function(dpkg_deb output)
    execute_process(COMMAND ${DPKG_DEB} ${ARGN} OUTPUT_VARIABLE text OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE exitCode)
    if(NOT exitCode EQUAL 0)
        message(FATAL_ERROR "dpkg-deb ${ARGN} failed with ${exitCode}")
    endif()
    set(${output} "${text}" PARENT_SCOPE)
endfunction()

# Regular files and links, as "./usr/bin/gravlan-zari"; directories end in "/" and are left out.
dpkg_deb(contents --contents ${packages})
string(REGEX MATCHALL "\\./[^\n]*[^/\n]\n" entries "${contents}\n")
set(found "")
foreach(entry ${entries})
    string(REGEX REPLACE "^\\./([^ ]*).*\n$" "\\1" path "${entry}")
    list(APPEND found ${path})
endforeach()
expected_files_under_root(expected)
expect_exactly_these_files(FOUND ${found} EXPECTED ${expected} WHERE "The Debian package")

dpkg_deb(packageVersion --field ${packages} Version)
if(NOT packageVersion STREQUAL VERSION)
    message(FATAL_ERROR "The package's version is '${packageVersion}', not '${VERSION}'")
endif()

dpkg_deb(depends --field ${packages} Depends)
string(REGEX REPLACE " *\\([^)]*\\)" "" dependedOn "${depends}")
string(REPLACE ", " ";" dependedOn "${dependedOn}")
set(missing ${requiredDependencies})
list(REMOVE_ITEM missing ${dependedOn})
set(developmentPackages ${dependedOn})
list(FILTER developmentPackages INCLUDE REGEX "-dev$")
if(missing OR developmentPackages)
    message(FATAL_ERROR "Depends: ${depends}\nmissing: ${missing}\nbuild-time only: ${developmentPackages}")
endif()

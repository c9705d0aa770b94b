# Builds the Debian package from the built tree into OUTPUT and checks its files, version, changelog,
# desktop entry and dependencies.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/packaging_checks.cmake)
require_variables(CPACK_CONFIG OUTPUT DPKG_DEB DPKG DPKG_QUERY READELF GZIP PREFIX EXPECTED_FILES VERSION)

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

# Regular files and links, as "./usr/games/gravlan-zari"; directories end in "/" and are left out.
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

# The package as dpkg would lay it out, for what its files say.
set(unpacked ${OUTPUT}/unpacked)
dpkg_deb(ignored --extract ${packages} ${unpacked})
expect_desktop_entry_starts_the_game(ROOT "${unpacked}")

# The changelog's latest entry is this version's: a new version needs its entry there.
set(changelog ${unpacked}${PREFIX}/share/doc/gravlan-zari/changelog.gz)
execute_process(COMMAND ${GZIP} -dc ${changelog} OUTPUT_VARIABLE changes RESULT_VARIABLE exitCode)
string(REGEX MATCH "^[^\n]*" latestEntry "${changes}")
string(FIND "${latestEntry}" "gravlan-zari (${VERSION}) " where)
if(NOT exitCode EQUAL 0 OR NOT where EQUAL 0)
    message(FATAL_ERROR "The changelog's latest entry is '${latestEntry}', not one for version ${VERSION}")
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
# The game reaches into Qt's platform interface, which changes from one Qt release to the next:
# it runs only on the Qt it was built with, which provides its own qt6-base-abi.
execute_process(COMMAND ${DPKG_QUERY} --show --showformat=\${Provides} libqt6core6 OUTPUT_VARIABLE qtProvides)
string(REGEX MATCH "qt6-base-abi \\(= [^)]+\\)" builtWith "${qtProvides}")
string(FIND ", ${depends}," ", ${builtWith}," where)
if(NOT builtWith OR where EQUAL -1)
    message(FATAL_ERROR "Depends: ${depends}\nnot on the Qt it was built with, which provides '${qtProvides}'")
endif()

# Every interface version the binary asks of a library (its version needs, as readelf lists them)
# comes with the version of that library's package that the package depends on, by that package's
# own symbols file. dpkg-shlibdeps reads the versions off the symbols the binary takes, so a need
# that takes no symbol escapes it: glibc's GLIBC_ABI_DT_RELR (2.36), which packed relative
# relocations ask for, would let the package install on a system where the game cannot start.
set(binary ${unpacked}${PREFIX}/games/gravlan-zari)
execute_process(COMMAND ${READELF} --version-info --wide ${binary} OUTPUT_VARIABLE versionInfo
                RESULT_VARIABLE exitCode)
if(NOT exitCode EQUAL 0)
    message(FATAL_ERROR "readelf could not read ${binary}")
endif()
string(REGEX REPLACE ".*Version needs section[^\n]*\n" "" versionNeeds "${versionInfo}")
string(REGEX MATCHALL "(File|Name): [^ \n]+" needEntries "${versionNeeds}")

# The least version of each package depended on: "libc6 (>= 2.34)" -> leastVersion_libc6 2.34.
string(REPLACE ", " ";" dependencyEntries "${depends}")
foreach(entry ${dependencyEntries})
    if(entry MATCHES "^([^ ]+) \\(>= ([^)]+)\\)$")
        set(leastVersion_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    endif()
endforeach()

# From the symbols files of the packages depended on: which package holds each library, from which
# version of it each interface version of the library is there ("0": any), and what else that
# interface needs where the file names a dependency template for it (Qt's private interface
# needs the very Qt the binary was built with, qt6-base-abi).
foreach(package ${dependedOn})
    execute_process(COMMAND ${DPKG_QUERY} --control-path ${package} symbols OUTPUT_VARIABLE symbolsFile
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT symbolsFile)
        continue()
    endif()
    file(STRINGS ${symbolsFile} symbolLines)
    foreach(line ${symbolLines})
        if(line MATCHES "^([^ |*#][^ ]*) ([^ ]+) ")
            set(library ${CMAKE_MATCH_1})
            set(packageOf_${library} ${CMAKE_MATCH_2})
            set(templates_${library} "")
        elseif(line MATCHES "^\\| (.*)$")
            list(APPEND templates_${library} "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^ ([^@ ]+)@([^ ]+) ([^ ]+)( ([0-9]+))?" AND CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
            set(since_${library}_${CMAKE_MATCH_1} "${CMAKE_MATCH_3}")
            set(template_${library}_${CMAKE_MATCH_1} "${CMAKE_MATCH_5}")
        endif()
    endforeach()
endforeach()

# Whether the package asks for `package` at `since` or later; else the reason goes to `uncovered`.
macro(expect_dependency_at_least package since need)
    set(declared "${leastVersion_${package}}")
    set(covered 1)
    if("${since}" STREQUAL "0")
        if("${package}" IN_LIST dependedOn)
            set(covered 0)
        endif()
    elseif(NOT declared STREQUAL "")
        execute_process(COMMAND ${DPKG} --compare-versions "${declared}" ge "${since}" RESULT_VARIABLE covered)
    endif()
    if(NOT covered EQUAL 0)
        list(APPEND uncovered
             "${need} needs ${package} (>= ${since}), the package asks for '${package} (>= ${declared})'")
    endif()
endmacro()

set(uncovered "")
foreach(entry ${needEntries})
    string(REGEX REPLACE "^(File|Name): " "" value "${entry}")
    if(entry MATCHES "^File:")
        set(library ${value})
        continue()
    endif()
    if(NOT DEFINED packageOf_${library} OR NOT DEFINED since_${library}_${value})
        list(APPEND uncovered "${value} of ${library}: no symbols file of a package depended on names it")
        continue()
    endif()
    set(wanted "${packageOf_${library}} #MINVER#")
    if(NOT template_${library}_${value} STREQUAL "")
        math(EXPR index "${template_${library}_${value}} - 1")
        list(GET templates_${library} ${index} wanted)
    endif()
    string(REPLACE ", " ";" wantedEntries "${wanted}")
    foreach(want ${wantedEntries})
        if(want MATCHES "^([^ ]+) #MINVER#$")
            expect_dependency_at_least(${CMAKE_MATCH_1} "${since_${library}_${value}}" "${value} of ${library}")
        elseif(NOT want IN_LIST dependencyEntries)
            list(APPEND uncovered "${value} of ${library} needs ${want}, which the package does not ask for")
        endif()
    endforeach()
endforeach()
if(uncovered)
    list(JOIN uncovered "\n  " uncoveredText)
    message(FATAL_ERROR "Depends: ${depends}\nThe binary needs more than its dependencies promise:\n  ${uncoveredText}")
endif()

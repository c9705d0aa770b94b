# Fails when a layer's sources include a layer it must not know, or Qt where Qt may not be.
# Run as: cmake -DSOURCE_ROOT=dir -P check_layers.cmake
#
# Each layer may include itself and the layers named beside it; only form/ and shell/ may
# include Qt. Window folders never reach up to shell/, and nothing reaches across sideways.
cmake_minimum_required(VERSION 3.25)
set(layers race_logic form race menus rules shell)
set(allowed_race_logic race_logic)
set(allowed_form form)
set(allowed_race race form race_logic)
set(allowed_menus menus form)
set(allowed_rules rules form)
set(allowed_shell shell form race_logic race menus rules)
set(qt_allowed form shell)

if(NOT SOURCE_ROOT)
    message(FATAL_ERROR "check_layers: SOURCE_ROOT is not set")
endif()

set(faults "")
foreach(layer IN LISTS layers)
    file(GLOB_RECURSE sources ${SOURCE_ROOT}/${layer}/*.h ${SOURCE_ROOT}/${layer}/*.cpp ${SOURCE_ROOT}/${layer}/*.h.in)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
        file(RELATIVE_PATH shown ${SOURCE_ROOT} ${source})
        foreach(line IN LISTS includes)
            if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
                set(target ${CMAKE_MATCH_1})
                if(target IN_LIST layers AND NOT target IN_LIST allowed_${layer})
                    string(APPEND faults "  ${shown}: ${layer}/ may not include ${target}/ (${line})\n")
                endif()
            elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*|qpa/[^>]*|qt[^>]*|Qt[A-Za-z]*/[^>]*)>")
                if(NOT layer IN_LIST qt_allowed)
                    string(APPEND faults "  ${shown}: ${layer}/ may not include Qt (${line})\n")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "Includes that cross the layers:\n${faults}")
endif()
message(STATUS "Every layer includes only what lies below it")

# One library target per layer of the game, one folder each. A layer's headers are reached as
# "folder/header.h" only through its target: each target's include root holds a link to its own
# folder and nothing else, so a folder can include only the layers its target links. Every layer
# is hardened (GravlanHardening.cmake).

# gravlan_add_layer(NAME target SOURCES files... [LINKS targets...] [WITHOUT_QT])
# The layer of the current folder. WITHOUT_QT: plain C++, no Qt on its link line and no moc.
function(gravlan_add_layer)
    cmake_parse_arguments(ARG "WITHOUT_QT" "NAME" "SOURCES;LINKS" ${ARGN})
    add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(includeRoot ${CMAKE_BINARY_DIR}/layers/${ARG_NAME})
    file(MAKE_DIRECTORY ${includeRoot})
    if(NOT EXISTS ${includeRoot}/${folder})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${includeRoot}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${ARG_NAME} PUBLIC ${includeRoot})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_LINKS})
    gravlan_harden(${ARG_NAME})
    if(ARG_WITHOUT_QT)
        set_target_properties(${ARG_NAME} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    endif()
endfunction()

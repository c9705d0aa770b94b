# One library target per layer of the game, one folder each. A layer's headers are reached as
# "folder/header.h" only through its target: each target's include root holds links to the
# headers it lists and nothing else, so a folder can include only the layers its target links
# (and the form interface's include root does not reach the toolkits in its sub-folders). Every
# layer is hardened (GravlanHardening.cmake).

include(GravlanWarnings)

# gravlan_add_layer(NAME target SOURCES files... [LINKS targets...] [PRIVATE_LINKS targets...] [WITHOUT_QT])
# The layer of the current folder. WITHOUT_QT: plain C++, no Qt on its link line and no moc.
function(gravlan_add_layer)
    cmake_parse_arguments(ARG "WITHOUT_QT" "NAME" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
    add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(includeRoot ${CMAKE_BINARY_DIR}/layers/${ARG_NAME})
    foreach(source IN LISTS ARG_SOURCES)
        if(source MATCHES "\\.h$")
            set(link ${includeRoot}/${folder}/${source})
            get_filename_component(linkFolder ${link} DIRECTORY)
            file(MAKE_DIRECTORY ${linkFolder})
            if(NOT EXISTS ${link})
                file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${link} SYMBOLIC)
            endif()
        endif()
    endforeach()
    target_include_directories(${ARG_NAME} PUBLIC ${includeRoot})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS} gravlan_warnings)
    gravlan_harden(${ARG_NAME})
    if(ARG_WITHOUT_QT)
        set_target_properties(${ARG_NAME} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    endif()
endfunction()

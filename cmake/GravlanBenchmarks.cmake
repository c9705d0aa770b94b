# Helpers for the benchmark programs: never registered with CTest, built only on request.

# gravlan_add_benchmark(NAME name SOURCES files... [LIBRARIES libs...] [STRIPPED])
# A benchmark program in the build's bench/ folder, built by the target `benchmarks`. A STRIPPED
# one, a floor that the game is measured against, loses its symbols and notes as the game does
# in its package, so that a cold start reads of both what a player's copy holds.
function(gravlan_add_benchmark)
    cmake_parse_arguments(ARG "STRIPPED" "NAME" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES})
    set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    if(NOT TARGET benchmarks)
        add_custom_target(benchmarks)
    endif()
    add_dependencies(benchmarks ${ARG_NAME})
    if(ARG_STRIPPED AND CMAKE_STRIP AND NOT CMAKE_CROSSCOMPILING)
        add_custom_command(TARGET ${ARG_NAME} POST_BUILD
            COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note $<TARGET_FILE:${ARG_NAME}>
            VERBATIM)
    endif()
endfunction()

# Helpers for the benchmark programs: never registered with CTest, built only on request.

# gravlan_add_benchmark(NAME name SOURCES files... [LIBRARIES libs...])
# A benchmark program in the build's bench/ folder, built by the target `benchmarks`.
function(gravlan_add_benchmark)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES})
    set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    if(NOT TARGET benchmarks)
        add_custom_target(benchmarks)
    endif()
    add_dependencies(benchmarks ${ARG_NAME})
endfunction()

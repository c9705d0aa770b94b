# Helpers that register test binaries with CTest, so no test can rot unbuilt.

# gravlan_googletest_from_sources(WHAT)
# googletest built from Debian's sources for the machine a cross build makes (Windows, the web),
# whose own GTest packages are the build machine's. WHAT names the tests that need it.
function(gravlan_googletest_from_sources what)
    if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
        message(FATAL_ERROR "${what} need googletest's sources (Debian package googletest)")
    endif()
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endfunction()

# gravlan_add_qt_test(NAME name SOURCES files... [LIBRARIES libs...] [LABELS labels...])
# A Qt Test binary for widgets: runs on the offscreen platform, no display needed.
function(gravlan_add_qt_test)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBRARIES;LABELS" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE Qt6::Test ${ARG_LIBRARIES})
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    set_tests_properties(${ARG_NAME} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        LABELS "${ARG_LABELS}")
endfunction()

# gravlan_add_plain_test(NAME name SOURCES files... [LIBRARIES libs...])
# A test binary that must not see Qt at all: its link line holds only what it names.
function(gravlan_add_plain_test)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBRARIES;LABELS" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE GTest::gtest_main ${ARG_LIBRARIES})
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

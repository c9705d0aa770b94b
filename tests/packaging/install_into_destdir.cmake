# Installs the built game into a fresh DESTDIR under PREFIX and checks it holds exactly the expected files.
include(${CMAKE_CURRENT_LIST_DIR}/packaging_checks.cmake)
require_variables(BUILD_DIR DESTDIR PREFIX EXPECTED_FILES)

file(REMOVE_RECURSE "${DESTDIR}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${DESTDIR}
            ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE exitCode)
if(NOT exitCode EQUAL 0)
    message(FATAL_ERROR "cmake --install failed with ${exitCode}")
endif()

file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${DESTDIR}" "${DESTDIR}/*")
expected_files_under_root(expected)
expect_exactly_these_files(FOUND ${found} EXPECTED ${expected} WHERE "The install into ${DESTDIR}")
expect_desktop_entry_starts_the_game(ROOT "${DESTDIR}")

# Runs Debian's lintian over the package that check_debian_package.cmake built in PACKAGE_FOLDER and
# fails on any error or warning, and on the notes that say the game is built or stripped unlike a
# Debian package (HARDENING_TAGS); lintian's whole output is printed either way.
include(${CMAKE_CURRENT_LIST_DIR}/packaging_checks.cmake)
require_variables(LINTIAN PACKAGE_FOLDER HARDENING_TAGS)

file(GLOB packages "${PACKAGE_FOLDER}/*.deb")
list(LENGTH packages packageCount)
if(NOT packageCount EQUAL 1)
    message(FATAL_ERROR "Expected one package in ${PACKAGE_FOLDER}, found [${packages}]")
endif()

execute_process(COMMAND ${LINTIAN} --display-info ${packages}
                OUTPUT_VARIABLE report ERROR_VARIABLE errors RESULT_VARIABLE exitCode)
message("lintian --display-info ${packages} (exit code ${exitCode}):\n${report}${errors}")

string(REPLACE "|" ";" hardeningTags "${HARDENING_TAGS}")
list(JOIN hardeningTags "|" hardeningPattern)
set(failing "(^|\n)([EW]: |I: [^ ]+: (${hardeningPattern}) )")
# Tags lintian could not run its checks for show as exit code 1 without E: or W: lines.
if(report MATCHES "${failing}" OR NOT exitCode EQUAL 0)
    message(FATAL_ERROR "lintian finds fault with the package")
endif()

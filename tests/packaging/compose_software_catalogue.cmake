# Runs appstreamcli compose over the staged install, as a distribution builds its software catalogue,
# and checks the run is clean and the catalogue lists the game with its icons.
include(${CMAKE_CURRENT_LIST_DIR}/packaging_checks.cmake)
require_variables(APPSTREAMCLI GZIP INSTALLED_ROOT OUTPUT APP_ID)

file(REMOVE_RECURSE "${OUTPUT}")
execute_process(
    COMMAND ${APPSTREAMCLI} compose --no-net --no-color --print-report=full --origin=gravlan
            --result-root=${OUTPUT} ${INSTALLED_ROOT}
    OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE exitCode)
message("${report}")
# A catalogue run reports trouble by issue lines ("E: icon-not-found") and "Run failed".
if(NOT exitCode EQUAL 0 OR NOT report MATCHES "Success!" OR report MATCHES "(^|\n) *[EW]: ")
    message(FATAL_ERROR "appstreamcli compose did not finish cleanly (exit code ${exitCode})")
endif()

set(catalogue ${OUTPUT}/usr/share/swcatalog/xml/gravlan.xml.gz)
execute_process(COMMAND ${GZIP} -dc ${catalogue} OUTPUT_VARIABLE xml RESULT_VARIABLE exitCode)
if(NOT exitCode EQUAL 0)
    message(FATAL_ERROR "cannot read the catalogue ${catalogue}")
endif()
if(NOT xml MATCHES "<id>${APP_ID}</id>")
    message(FATAL_ERROR "the catalogue does not list ${APP_ID}:\n${xml}")
endif()
# Software centres show the cached icons; they want 64 px and 128 px, and each must be there.
foreach(size 64 128)
    if(NOT xml MATCHES "<icon type=\"cached\" width=\"${size}\" height=\"${size}\">${APP_ID}.png</icon>")
        message(FATAL_ERROR "the catalogue holds no ${size} px icon for ${APP_ID}:\n${xml}")
    endif()
    if(NOT EXISTS ${OUTPUT}/usr/share/swcatalog/icons/gravlan/${size}x${size}/${APP_ID}.png)
        message(FATAL_ERROR "the catalogue's ${size} px icon file is missing")
    endif()
endforeach()

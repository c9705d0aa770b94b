# What Windows Installer expects of the MSI that wixl cannot write, set afterwards with msibuild
# (msitools): the tables' code page Cyrillic (Windows-1251), so that the installer's own texts
# can be Russian like the game's; the game's row in the File table with the .exe's version and
# language, as Windows Installer compares them on an upgrade; and the summary's language the
# product's own (wixl writes 1033 there whatever the product's language).
# cmake -DMSIBUILD=... -DMSI=... -DVERSION=1.00 -DFILE_VERSION=1.0.0.0 -DLANGUAGE=1049
#       -DDESCRIPTION=... -DWORK=folder -P finish_installer.cmake
foreach(variable MSIBUILD MSI VERSION FILE_VERSION LANGUAGE DESCRIPTION WORK)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "finish_installer.cmake needs -D${variable}=...")
    endif()
endforeach()

function(check what exitCode errors)
    if(NOT exitCode EQUAL 0)
        message(FATAL_ERROR "msibuild ${what} failed (${exitCode}):\n${errors}")
    endif()
endfunction()

function(msibuild option value)
    execute_process(COMMAND ${MSIBUILD} ${MSI} ${option} ${value} RESULT_VARIABLE exitCode ERROR_VARIABLE errors)
    check("${option}" "${exitCode}" "${errors}")
endfunction()

# A table file of the code page alone: two empty header lines, then the code page and the name.
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/_ForceCodepage.idt "\r\n\r\n1251\t_ForceCodepage\r\n")
msibuild(-i ${WORK}/_ForceCodepage.idt)
msibuild(-q "UPDATE `File` SET `Version` = '${FILE_VERSION}', `Language` = '${LANGUAGE}' WHERE `File` = 'GameExe'")
msibuild(-q "UPDATE `LaunchCondition` SET `Description` = 'Уже установлена более поздняя версия Gravlan ZARI.' WHERE `Condition` = 'NOT WIX_DOWNGRADE_DETECTED'")
msibuild(-q "UPDATE `Shortcut` SET `Description` = '${DESCRIPTION}' WHERE `Shortcut` = 'GameShortcut'")
# The summary's subject, author and template; written out here, as a list of arguments would
# split the template at its semicolon.
execute_process(COMMAND ${MSIBUILD} ${MSI} -s "Gravlan ZARI ${VERSION}" "Gravlan" "x64;${LANGUAGE}"
                RESULT_VARIABLE exitCode ERROR_VARIABLE errors)
check(-s "${exitCode}" "${errors}")

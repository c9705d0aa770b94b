# The MSI installer read back with msitools: its summary, the rows of its tables that make it a
# per-user install with a shortcut, an "Apps & features" entry and upgrades, and the game and icon
# it carries, byte for byte.
include(${CMAKE_CURRENT_LIST_DIR}/../packaging/packaging_checks.cmake)
require_variables(MSI GAME ICON VERSION MSIINFO MSIDUMP MSIEXTRACT OUTPUT)

# Every version of the game carries this upgrade code: were it to change, installing a later
# version would put a second copy beside the player's, instead of replacing it.
set(upgradeCode "{E323F4CA-CEB5-4292-AA91-D5B8BBEB6A91}")

file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}/tables" "${OUTPUT}/files")

function(run)
    # msidump writes a table's binary column into a folder of the working directory.
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${OUTPUT}/tables
                    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE exitCode)
    if(NOT exitCode EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} failed (${exitCode}):\n${errors}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

# The word count 10 is 2 (compressed) + 8 (no elevation asked): Windows starts the install
# without a UAC prompt. The template's language is the product's own, Russian (1049).
run(${MSIINFO} suminfo ${MSI})
set(summary "${output}")
foreach(line "Subject: Gravlan ZARI ${VERSION}" "Author: Gravlan" "Template: x64;1049\n" "Source: 10 ")
    if(NOT summary MATCHES "(^|\n)${line}")
        message(FATAL_ERROR "The summary lacks a line '${line}':\n${summary}")
    endif()
endforeach()

run(${MSIDUMP} --directory ${OUTPUT}/tables --tables ${MSI})

# The version the .exe's resource carries: 1.00 is 1.0.0.0.
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)" parts "${VERSION}")
math(EXPR major "${CMAKE_MATCH_1}")
math(EXPR minor "${CMAKE_MATCH_2}")
set(fileVersion "${major}\\.${minor}\\.0\\.0")

# table | a row, as a regular expression over its tab-separated fields | what it means
string(REGEX REPLACE "([.{}])" "\\\\\\1" version "${VERSION}")
string(REGEX REPLACE "([.{}])" "\\\\\\1" upgrade "${upgradeCode}")
set(rows
    "Property|ProductName\tGravlan ZARI|the name Windows shows"
    "Property|ProductVersion\t${version}|the version in \"Apps & features\""
    "Property|Manufacturer\tGravlan|the publisher in \"Apps & features\""
    "Property|UpgradeCode\t${upgrade}|the game's upgrade code"
    "Property|MSIINSTALLPERUSER\t1|a per-user install"
    "Property|ARPPRODUCTICON\tGravlanZari\\.ico|the icon in \"Apps & features\""
    "Icon|GravlanZari\\.ico\tIcon\\.GravlanZari\\.ico|the icon stored in the package"
    "Directory|UserProgramsFolder\tLocalAppDataFolder\tPrograms|the user's programs folder"
    "Directory|INSTALLFOLDER\tUserProgramsFolder\tGravlan ZARI|the game's folder in it"
    "File|GameExe\tGame\tgravlan-zari\\.exe\t[0-9]+\t${fileVersion}\t1049\t|the game in its component, with the .exe's version and language"
    "Property|ProductLanguage\t1049|the product's language, the summary's too"
    "LaunchCondition|NOT WIX_DOWNGRADE_DETECTED\tУже установлена более поздняя версия Gravlan ZARI\\.|the refusal of a downgrade, in Russian"
    "Component|Game\t{[-0-9A-F]+}\tINSTALLFOLDER\t[0-9]+\t\treg|the game's folder, keyed in the user's registry"
    "Shortcut|GameShortcut\tProgramMenuFolder\tGravlan ZARI\tStartMenuShortcut\t\\[INSTALLFOLDER\\]gravlan-zari\\.exe\t[^\t]*\tГонка для двоих за одной клавиатурой\t[^\t]*\tGravlanZari\\.ico\t0\t|the Start-menu shortcut with the game's icon and a Russian comment"
    "Registry|reg[0-9A-F]+\t1\tSoftware\\\\Gravlan\\\\Gravlan ZARI\t|key paths in HKEY_CURRENT_USER (root 1)"
    "RemoveFile|RemoveInstallFolder\tGame\t\tINSTALLFOLDER\t2|the game's folder removed on uninstall"
    "RemoveFile|RemoveUserProgramsFolder\tUserProgramsFolder\t\tUserProgramsFolder\t2|the programs folder too, if empty"
    "Upgrade|${upgrade}\t\t${version}\t\t1\t|earlier versions found and replaced"
    "Upgrade|${upgrade}\t${version}\t\t\t2\t|a later version found, to refuse a downgrade"
    "InstallExecuteSequence|RemoveExistingProducts\t\t1401|the earlier version removed before this one goes in"
    "LaunchCondition|NOT WIX_DOWNGRADE_DETECTED\t|no install over a later version")
foreach(row IN LISTS rows)
    string(REPLACE "|" ";" parts "${row}")
    list(GET parts 0 table)
    list(GET parts 1 pattern)
    list(GET parts 2 meaning)
    file(READ ${OUTPUT}/tables/${table}.idt rowsOfTable)
    string(REPLACE "\r" "" rowsOfTable "${rowsOfTable}")
    if(NOT rowsOfTable MATCHES "(^|\n)${pattern}")
        message(FATAL_ERROR "${table} lacks ${meaning}: no row matches '${pattern}'\n${rowsOfTable}")
    endif()
endforeach()

# Per user means ALLUSERS unset: were it 1 or 2, Windows would ask for an administrator. The
# studio has no site: "Apps & features" names none.
file(READ ${OUTPUT}/tables/Property.idt properties)
foreach(property ALLUSERS ARPURLINFOABOUT ARPHELPLINK ARPURLUPDATEINFO)
    if(properties MATCHES "(^|\n)${property}\t")
        message(FATAL_ERROR "${property} is set, which the install must not set\n${properties}")
    endif()
endforeach()
# The tables' code page: Cyrillic (Windows-1251), in which Windows reads the Russian texts above.
file(STRINGS ${OUTPUT}/tables/_ForceCodepage.idt codepage REGEX "_ForceCodepage")
if(NOT codepage STREQUAL "1251\t_ForceCodepage")
    message(FATAL_ERROR "The tables' code page is not 1251: '${codepage}'")
endif()
# One file only, and one shortcut.
foreach(table File Shortcut)
    file(STRINGS ${OUTPUT}/tables/${table}.idt lines ENCODING UTF-8)
    list(LENGTH lines count)
    if(NOT count EQUAL 4) # three header lines, then the row
        message(FATAL_ERROR "${table} should hold one row:\n${lines}")
    endif()
endforeach()

# What the package carries: the built .exe and the program's icon.
run(${MSIEXTRACT} --directory ${OUTPUT}/files ${MSI}) # the folders under LocalAppDataFolder
file(GLOB_RECURSE carried RELATIVE ${OUTPUT}/files ${OUTPUT}/files/*)
expect_exactly_these_files(FOUND ${carried} EXPECTED "Programs/Gravlan ZARI/gravlan-zari.exe"
                           WHERE "The MSI")
foreach(pair "${GAME}|${OUTPUT}/files/Programs/Gravlan ZARI/gravlan-zari.exe"
             "${ICON}|${OUTPUT}/tables/Icon/Icon.GravlanZari.ico")
    string(REPLACE "|" ";" pair "${pair}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${pair} RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "The MSI does not carry the build's own file: ${pair}")
    endif()
endforeach()

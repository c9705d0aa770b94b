# Packs FILES (separated by |) into the zip OUTPUT at its top level, in that order, each file
# stamped with RELEASE_DATE (midnight, UTC) and read-write for all, and with no owner or extra
# time fields: the same files always give the same bytes. STAGING is a folder of its own.
string(REPLACE "|" ";" files "${FILES}")
file(REMOVE_RECURSE ${STAGING})
file(MAKE_DIRECTORY ${STAGING})
set(names "")
foreach(path ${files})
    get_filename_component(name ${path} NAME)
    file(COPY_FILE ${path} ${STAGING}/${name})
    file(CHMOD ${STAGING}/${name} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    list(APPEND names ${name})
endforeach()
# A zip holds local times: with TZ=UTC the stamp reads the same wherever it is built.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC touch -d "${RELEASE_DATE} 00:00:00" ${names}
                WORKING_DIRECTORY ${STAGING} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${OUTPUT})
# -X: no owner or extended times; -D: no folder entries; -q: quiet.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP} -X -D -q ${OUTPUT} ${names}
                WORKING_DIRECTORY ${STAGING} COMMAND_ERROR_IS_FATAL ANY)

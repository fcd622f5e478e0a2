# The portable zip, the same bytes from the same programs: cmake -DZIP=zip -DOUTPUT=FILE.zip
# -DFOLDER=DIR "-DFILES=A;B" -P PortableZip.cmake. The programs are copied into FOLDER with a
# mode that no umask changes and the time SOURCE_DATE_EPOCH gives (where set), and zipped in the
# order named: zip writes times as local time, so in UTC; -X: no extra fields (owners, Unix
# times); -j: the programs at the top of the zip.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
set(copies)
foreach(file IN LISTS FILES)
    get_filename_component(name ${file} NAME)
    file(COPY_FILE ${file} ${FOLDER}/${name})
    file(CHMOD ${FOLDER}/${name} FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        execute_process(COMMAND touch -d @$ENV{SOURCE_DATE_EPOCH} ${FOLDER}/${name} COMMAND_ERROR_IS_FATAL ANY)
    endif()
    list(APPEND copies ${FOLDER}/${name})
endforeach()
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP} -q -X -j ${OUTPUT} ${copies}
                COMMAND_ERROR_IS_FATAL ANY)

# cmake -DPACKAGE=DIR -DOUT=DIR -P mini.cmake: makes of a plain package the packed form of a mini client, whose archive
# holds only the shaders, so that its first run downloads every other bundle.
foreach(platform Android iOS)
    file(REMOVE_RECURSE ${OUT}/${platform})
    file(MAKE_DIRECTORY ${OUT}/${platform})
    file(COPY ${PACKAGE}/${platform}/lua_config_client DESTINATION ${OUT}/${platform})
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT}/${platform}/a.zip --format=zip shaders
                    WORKING_DIRECTORY ${PACKAGE}/${platform} COMMAND_ERROR_IS_FATAL ANY)
    file(SIZE ${PACKAGE}/${platform}/shaders size)
    file(WRITE ${OUT}/${platform}/zipinfo.txt "1\n${size}\na.zip\n")
endforeach()
file(REMOVE_RECURSE ${OUT}/builtin)
file(COPY ${PACKAGE}/builtin DESTINATION ${OUT})

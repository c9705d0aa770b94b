# Runs the picture generator into a fresh folder and checks each committed picture is byte for byte what it draws.
foreach(required GENERATOR ASSETS OUTPUT)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "compare_with_generator.cmake needs -D${required}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${OUTPUT}")
execute_process(COMMAND "${GENERATOR}" "${OUTPUT}" RESULT_VARIABLE exitCode)
if(NOT exitCode EQUAL 0)
    message(FATAL_ERROR "the picture generator failed with ${exitCode}")
endif()

# Every file the generator writes, so a picture added to it is checked without being listed here.
file(GLOB generated LIST_DIRECTORIES false RELATIVE "${OUTPUT}" "${OUTPUT}/*")
set(mismatched "")
foreach(picture ${generated})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${ASSETS}/${picture}" "${OUTPUT}/${picture}"
                    RESULT_VARIABLE different)
    if(NOT different EQUAL 0)
        list(APPEND mismatched ${picture})
    endif()
endforeach()
if(mismatched)
    message(FATAL_ERROR "assets/ differs from the generator's output for: ${mismatched}\n"
                        "Regenerate with: gravlan-picture-generator assets")
endif()

# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged files before it packs them: removes the sections that strip keeps
# but no installed program needs from every program of the package.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_DIRECTORY}/*/bin/*")
if(NOT programs)
    message(FATAL_ERROR "no program found to strip under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(program ${programs})
    execute_process(COMMAND ${CPACK_BREVOLIUM_STRIP} --remove-section=.comment
                            --remove-section=.note ${program}
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "could not strip ${program}")
    endif()
endforeach()

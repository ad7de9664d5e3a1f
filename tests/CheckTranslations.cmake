# SPDX-License-Identifier: GPL-3.0-or-later
# Refreshes a copy of the translation from the sources and fails when the copy differs from the
# translation in the repository, or holds a text without a finished translation: every text the
# program shows must come with its English (tools/update-translations.sh, then translate).
# Run with -DLUPDATE=... -DSOURCES=<src folder> -DTS=<.ts> -DCOPY=<scratch .ts>.
configure_file(${TS} ${COPY} COPYONLY)
execute_process(
    COMMAND ${LUPDATE} -no-obsolete -locations none -source-language ko_KR ${SOURCES} -ts ${COPY}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed:\n${output}")
endif()
file(READ ${COPY} refreshed)
string(REGEX MATCHALL "<source>[^<]*</source>[^<]*(<comment>[^<]*</comment>[^<]*)?<translation type=\"unfinished\""
       unfinished "${refreshed}")
if(unfinished)
    list(LENGTH unfinished count)
    string(REPLACE ";" "\n" shown "${unfinished}")
    message(FATAL_ERROR "${count} text(s) without a finished English translation:\n${shown}")
endif()
file(READ ${TS} kept)
if(NOT kept STREQUAL refreshed)
    message(FATAL_ERROR "${TS} is not up to date with the sources: run "
                        "tools/update-translations.sh and translate what it adds")
endif()

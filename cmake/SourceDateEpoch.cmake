# Read by cpack as it starts: the time every file in a package carries. SOURCE_DATE_EPOCH from
# the environment wins; else the last commit's time; outside a git checkout, the changelog's.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C ${CPACK_LAMPIRO_SOURCE_DIR} log -1 --format=%ct
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed OR NOT epoch)
        execute_process(COMMAND dpkg-parsechangelog -l ${CPACK_LAMPIRO_SOURCE_DIR}/resources/debian/changelog -STimestamp
            OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    endif()
    if(failed OR NOT epoch)
        message(FATAL_ERROR "No SOURCE_DATE_EPOCH: neither git nor dpkg-parsechangelog gave a time")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()

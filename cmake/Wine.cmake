# A Windows build's tests and test discovery run under Wine, in a prefix inside the build folder.
if(CMAKE_CROSSCOMPILING_EMULATOR OR NOT BUILD_TESTING)
    return()
endif()
find_program(LAMPIRO_WINE NAMES wine64 wine PATHS /usr/lib/wine DOC "Wine loader for 64-bit programs")
if(NOT LAMPIRO_WINE)
    message(FATAL_ERROR "The tests of a Windows build run under Wine (Debian package wine64); "
        "install it or configure with -DBUILD_TESTING=OFF")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh ${LAMPIRO_WINE} ${CMAKE_BINARY_DIR}/wine)

# The prefix's first start takes longer than test discovery waits for a program: make it now.
if(NOT EXISTS ${CMAKE_BINARY_DIR}/wine/.ready)
    message(STATUS "Creating the Wine prefix ${CMAKE_BINARY_DIR}/wine")
    execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot
        OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "Wine could not create its prefix in ${CMAKE_BINARY_DIR}/wine")
    endif()
endif()
